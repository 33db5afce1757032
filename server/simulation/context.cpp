/*
 * Pairs the current time with draws from one generator, seeded once and shared by every context.
 */
#include <random>

#include "tick.h"
#include "world.h"

tickcontext livecontext() {
  static std::mt19937_64 source{std::random_device{}()};
  tickcontext tick;
  tick.clock = now();
  tick.draw = [](int64_t low, int64_t high) {
    // uniform_int_distribution requires low <= high.
    if (low > high) std::swap(low, high);
    return std::uniform_int_distribution<int64_t>(low, high)(source);
  };
  return tick;
}
