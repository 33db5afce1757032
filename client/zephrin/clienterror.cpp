#include "clienterror.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#include "connection.h"
#include "crashhook.h"

const char* const clienterrortext =
    "An error has been detected in the program. An error log has been generated with the details of "
    "the error. Please notify orvanel and we'll do our best to correct it. The program will now close.";

namespace {

clientstate* crashclient = nullptr;
char errorlogpath[4096] = "errorlog.log";
volatile int boxwaitms = 30000;

// The error box, from a child process. The child has its own copy of everything, so a window
// system left locked by the fault freezes the child alone, which is ended after `boxwaitms`.
// Only calls that are safe in a signal handler are made here, in the parent.
void showboxbounded(windowsystem& window) {
  pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    window.messagebox("error", clienterrortext);
    _exit(0);
  }
  const int stepms = 20;
  for (int waited = 0; waited < boxwaitms; waited += stepms) {
    if (waitpid(child, nullptr, WNOHANG) == child) return;
    timespec step{0, stepms * 1000000L};
    nanosleep(&step, nullptr);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

// "Error on line <n>" without allocating.
size_t errortext(char* out, int line) {
  const char head[] = "Error on line ";
  size_t n = sizeof head - 1;
  std::memcpy(out, head, n);
  long v = line;
  if (v < 0) {
    out[n++] = '-';
    v = -v;
  }
  char digits[24];
  size_t d = 0;
  do {
    digits[d++] = char('0' + v % 10);
    v /= 10;
  } while (v > 0);
  while (d > 0) out[n++] = digits[--d];
  return n;
}

}  // namespace

bool writeerrorlog(const char* path, int line) {
  char text[64];
  size_t n = errortext(text, line);
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, text, n) == ssize_t(n);
  ::close(fd);
  return ok;
}

void setcrashboxwait(int ms) { boxwaitms = ms; }

void installclienterror(clientstate& c) {
  crashclient = &c;
  std::string path = c.workfolder + "/errorlog.log";
  if (path.size() < sizeof errorlogpath) std::memcpy(errorlogpath, path.c_str(), path.size() + 1);
  installcrashhook(clienterror);
}

void clienterror(int line) {
  // The log first: whatever fails after it, the failure is on record.
  writeerrorlog(errorlogpath, line);
  clientstate* c = crashclient;
  if (!c) return;
  if (c->connection && c->plat->net) c->plat->net->send("disconnectacc");
  // The window is not closed here: that could wait on the window system as well, and it goes
  // with the process.
  if (c->plat->window) showboxbounded(*c->plat->window);
  if (c->plat->net) c->plat->net->close();
  // The crash hook ends the program when this returns.
}
