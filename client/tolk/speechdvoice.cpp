#include "speechdvoice.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Root of the machine: uid 0 that is uid 0 of the first user namespace too.
bool realroot() {
  if (geteuid() != 0) return false;
  std::ifstream map("/proc/self/uid_map");
  long inside = -1, outside = -1;
  if (!(map >> inside >> outside)) return true;
  return inside == 0 && outside == 0;
}

std::string clientname() {
  const char* user = std::getenv("USER");
  return std::string("user:") + (user && *user ? user : "unknown") + ":zephrin:main";
}

}  // namespace

bool ownsfolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

bool maystartspeechd(const speechdaddress& address) {
  return address.isdefault && !realroot() && ownsfolder(address.runtimefolder);
}

pid_t spawndetached(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own session: no terminal's Ctrl+C reaches it or what it starts. The signals this
  // program ignores are not passed on.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGHUP);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  int failed = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

speechdvoice::speechdvoice(speechdaddress address, std::chrono::milliseconds answer, std::chrono::milliseconds startup)
    : address_(std::move(address)), answer_(answer), startup_(startup) {}

speechdvoice::~speechdvoice() { close(); }

// The service is started as libspeechd starts it, and its socket is tried until it opens.
bool speechdvoice::startservice() {
  if (!maystartspeechd(address_)) return false;
  starter_ = spawndetached("speech-dispatcher",
                           {"--spawn", "--communication-method", "unix_socket", "--socket-path", address_.socketpath});
  if (starter_ < 0) return false;
  auto deadline = speechclock::now() + startup_;
  bool starterdone = false;
  while (speechclock::now() < deadline) {
    if (client_.connectto(address_)) return true;
    int status = 0;
    if (!starterdone && waitpid(starter_, &status, WNOHANG) == starter_) {
      starterdone = true;
      starter_ = -1;
      // Autospawn switched off, or no service could be started: its socket will not come.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return client_.connectto(address_);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

voice::state speechdvoice::open() {
  if (!client_.connectto(address_) && !startservice()) return state::absent;
  std::vector<std::string> modules;
  if (client_.command("SET SELF CLIENT_NAME " + clientname(), speechclock::now() + answer_) < 0 ||
      client_.command("LIST OUTPUT_MODULES", speechclock::now() + answer_, &modules) < 0 ||
      client_.command("SET SELF PRIORITY MESSAGE", speechclock::now() + answer_) < 0) {
    client_.close();
    return state::silent;
  }
  // A service that answers but has no output module speaks nothing: it counts as none.
  for (const std::string& m : modules)
    if (m != "dummy") return state::speaks;
  client_.close();
  return state::absent;
}

voice::state speechdvoice::say(const std::string& utf8, bool interrupt) {
  if (!client_.connected()) return state::silent;
  if (interrupt && client_.command("CANCEL SELF", speechclock::now() + answer_) < 0) return state::silent;
  // A text the service refuses is lost alone; only a service that does not answer is given up.
  return client_.speak(utf8, speechclock::now() + answer_) < 0 ? state::silent : state::speaks;
}

void speechdvoice::close() {
  client_.close();
  if (starter_ > 0 && waitpid(starter_, nullptr, WNOHANG) == starter_) starter_ = -1;
}
