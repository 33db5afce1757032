#include "crashhook.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <initializer_list>

#include <unistd.h>

namespace {

volatile crashhandler handler = nullptr;
thread_local volatile int clientline = -1;
volatile sig_atomic_t crashing = 0;

void run(int line) {
  // A failure inside the handler ends the program at once instead of looping.
  if (crashing) _exit(1);
  crashing = 1;
  if (handler) handler(line);
  _exit(1);
}

void onsignal(int) { run(clientlinehere()); }

void onterminate() { run(clientlinehere()); }

}  // namespace

// Out of line and out of the sanitizer's null check, as a thread-local store in a signal
// handler's reach wants.
__attribute__((no_sanitize("undefined"))) void markclientline(int line) { clientline = line; }
__attribute__((no_sanitize("undefined"))) int clientlinehere() { return clientline; }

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
