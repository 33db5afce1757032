/*
 * Speaks by writing lines to the standard input of an espeak-ng child process. open() starts the
 * child and keeps the pipe's write end, say() pushes one line through it before a deadline, and
 * close() shuts the pipe and waits briefly for the child to end. The write end is non-blocking, so
 * a child that stops reading delays say() no longer than the deadline.
 */
#include "espeakvoice.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "lines.h"

namespace {
// How long a closing game waits for espeak-ng to finish its last line and end.
constexpr auto endwait = std::chrono::seconds(2);
}  // namespace

espeakvoice::~espeakvoice() { close(); }

voice::state espeakvoice::open() {
  // A speaker that went away must not end the game when it is written to.
  std::signal(SIGPIPE, SIG_IGN);
  int pipefd[2];
  // Close-on-exec keeps the write end out of the child; a copy held there would stop its input
  // from ever reaching end of file.
  if (pipe2(pipefd, O_CLOEXEC) != 0) return state::absent;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipefd[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char program[] = "espeak-ng";
  char* argv[] = {program, nullptr};
  pid_t pid = -1;
  int failed = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipefd[0]);
  if (failed != 0) {
    ::close(pipefd[1]);
    return state::absent;
  }
  pid_ = pid;
  pipe_ = pipefd[1];
  fcntl(pipe_, F_SETFL, fcntl(pipe_, F_GETFL) | O_NONBLOCK);
  return state::speaks;
}

voice::state espeakvoice::say(const std::string& utf8, bool /*interrupt*/) {
  if (pipe_ < 0) return state::silent;
  const std::string line = blanklineends(utf8) + '\n';
  auto deadline = std::chrono::steady_clock::now() + answer_;
  size_t done = 0;
  while (done < line.size()) {
    ssize_t n = ::write(pipe_, line.data() + done, line.size() - done);
    if (n > 0) {
      // The pipe may take only part of a line, so the next write starts after the bytes already
      // taken.
      done += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (n < 0 && errno == EAGAIN && left.count() > 0) {
      pollfd p{pipe_, POLLOUT, 0};
      ::poll(&p, 1, int(left.count()));
      continue;
    }
    return state::silent;
  }
  return state::speaks;
}

void espeakvoice::close() {
  // Closed before the wait: end of file tells the child that no more text comes.
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = -1;
  if (pid_ <= 0) return;
  auto deadline = std::chrono::steady_clock::now() + endwait;
  // waitpid gives 0 while the child still runs; its pid or an error ends the loop early.
  while (waitpid(pid_, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  pid_ = -1;
}
