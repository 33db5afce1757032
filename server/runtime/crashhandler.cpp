#include "crashhandler.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "accountfile.h"
#include "crashline.h"
#include "messaging.h"
#include "playerfile.h"
#include "protocol.h"
#include "shipsave.h"
#include "world.h"
#include "worldlists.h"
#include "worldlock.h"

namespace {
const int fatalsignals[] = {SIGSEGV, SIGFPE, SIGILL, SIGBUS, SIGABRT};

// How long the handler waits for the other thread to finish its command or pass before it
// saves regardless, and how long the whole handler may take before the process is ended.
constexpr int lockwaitms = 2000;
constexpr unsigned handlerlimitseconds = 30;

int writenumber(char* out, int64_t n) {
  char digits[24];
  int len = 0;
  bool negative = n < 0;
  uint64_t u = negative ? uint64_t(0) - uint64_t(n) : uint64_t(n);
  do {
    digits[len++] = char('0' + u % 10);
    u /= 10;
  } while (u != 0);
  int at = 0;
  if (negative) out[at++] = '-';
  while (len > 0) out[at++] = digits[--len];
  return at;
}

void appendlog(int32_t line, int code) {
  int fd = ::open("errorlog.log", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char entry[128];
  int len = errorentry(entry, line, code);
  if (::lseek(fd, 0, SEEK_END) >= 0) {
    ssize_t ignored = ::write(fd, entry, size_t(len));
    (void)ignored;
  }
  ::close(fd);
}

void takeoff() {
  for (int s : fatalsignals) ::signal(s, SIG_DFL);
}

// Every command wrote its change before its reply, and a record may be older than its file
// (another connection signed in to the account may have changed it since): the record takes
// the file's password and list before it is saved, so that nothing older is written back.
void saveboundaccount(int32_t index) {
  account& a = accounts[index];
  if (std::optional<account> now = readaccount(a.name)) {
    a.password = now->password;
    a.players = now->players;
  }
  saveaccount(index);
}

void onsignal(int signal, siginfo_t*, void*) { errorhandler(signal); }
}  // namespace

int errorentry(char* out, int32_t line, int code) {
  static const char head[] = "\r\nError on line ";
  static const char middle[] = ", with an error code of ";
  int at = 0;
  std::memcpy(out + at, head, sizeof head - 1);
  at += int(sizeof head - 1);
  at += writenumber(out + at, line);
  std::memcpy(out + at, middle, sizeof middle - 1);
  at += int(sizeof middle - 1);
  at += writenumber(out + at, code);
  out[at++] = '\r';
  out[at++] = '\n';
  return at;
}

void errorhandler(int signal) {
  takeoff();  // a second fatal error now ends the program at once
  if (startcrashing()) {
    // The other thread failed as well while the first was still handling its error.
    ::raise(signal);
    return;
  }
  // Should the saving itself hang (a lock the fault left taken), the process is ended.
  ::alarm(handlerlimitseconds);
  const int32_t line = crashlinehere();
  appendlog(line, signal);

  // The world: at once when this thread holds it; otherwise wait a little for the other
  // thread's command or pass to end, and go on without it when it does not. Once held it is
  // never let go, so the other thread runs no further command.
  takeworldwithin(lockwaitms);
  senddirectly();

  sendtoall("Warning. Server error. Please stand by.");
  for (long i = 1; i <= players.size(); ++i) {
    if (!savedwithworld(players[i])) continue;
    saveplayer(int32_t(i));
    if (players[i].id == 0) continue;
    sendtext(players[i].id, "status Server crashed.");
    sendtext(players[i].id, "disconnected");
  }
  save();
  saveasteroids();
  for (long i = 1; i <= accounts.size(); ++i)
    if (accounts[i].id != 0) saveboundaccount(int32_t(i));
  ::_exit(1);
}

void installerrorhandler() {
  struct sigaction action {};
  action.sa_sigaction = onsignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int s : fatalsignals) sigaddset(&action.sa_mask, s);
  for (int s : fatalsignals) ::sigaction(s, &action, nullptr);
  prepareerrorstack();
}
