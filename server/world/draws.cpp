/*
 * Sends draws through one replaceable function held in a function-local static; the default is a
 * Mersenne Twister seeded once per process.
 */
#include "draws.h"

#include <random>
#include <utility>

namespace {
int64_t seeded(int64_t low, int64_t high) {
  static std::mt19937_64 source{std::random_device{}()};
  return std::uniform_int_distribution<int64_t>(low, high)(source);
}

drawfn& current() {
  static drawfn in_use = seeded;
  return in_use;
}
}  // namespace

int64_t drawnumber(int64_t low, int64_t high) {
  if (low > high) std::swap(low, high);
  return current()(low, high);
}

// The wrapper looks up the source at each call, so a reference kept across usedraws follows the
// change.
const drawfn& commanddraws() {
  static const drawfn ordered = [](int64_t low, int64_t high) { return drawnumber(low, high); };
  return ordered;
}

void usedraws(drawfn source) { current() = source ? std::move(source) : drawfn(seeded); }
