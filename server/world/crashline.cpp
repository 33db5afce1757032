#include "crashline.h"

#include <signal.h>
#include <sys/mman.h>

#include <atomic>

namespace {
thread_local volatile int32_t crashline = 0;
std::atomic<bool> goingdown{false};
}  // namespace

// Kept out of line and out of the null check: GCC 12's optimised null check of a thread-local
// store misfires under UndefinedBehaviorSanitizer.
__attribute__((no_sanitize("undefined"))) void setcrashline(int32_t line) { crashline = line; }
__attribute__((no_sanitize("undefined"))) int32_t crashlinehere() { return crashline; }

bool crashing() { return goingdown.load(); }
bool startcrashing() { return goingdown.exchange(true); }

// The stack is large enough for the saves the handler runs; it also replaces the small
// alternate stack a sanitizer runtime may have set up for itself.
void prepareerrorstack() {
  static thread_local void* stack = nullptr;
  if (stack) return;
  const size_t size = 1 << 20;
  stack = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stack == MAP_FAILED) {
    stack = nullptr;
    return;
  }
  stack_t alt{};
  alt.ss_sp = stack;
  alt.ss_size = size;
  ::sigaltstack(&alt, nullptr);
}
