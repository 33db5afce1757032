#include "crashhook.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <initializer_list>

#include <unistd.h>

namespace {

volatile crashhandler handler = nullptr;
volatile sig_atomic_t crashing = 0;

void run(int line) {
  // A failure inside the handler ends the program at once instead of looping.
  if (crashing) _exit(1);
  crashing = 1;
  if (handler) handler(line);
  _exit(1);
}

void onsignal(int) { run(-1); }

void onterminate() { run(-1); }

}  // namespace

void installcrashhook(crashhandler h) {
  handler = h;
  // The handler runs on its own stack, so a stack overflow still reaches it.
  static char altstack[1 << 16];
  stack_t ss{};
  ss.ss_sp = altstack;
  ss.ss_size = sizeof altstack;
  sigaltstack(&ss, nullptr);
  struct sigaction sa {};
  sa.sa_handler = onsignal;
  sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &sa, nullptr);
  std::set_terminate(onterminate);
}
