// Random whole numbers from inclusive ranges.
#pragma once
#include <cstdint>
#include <random>

#include "clientstate.h"

// A whole number from lo to hi, both included (lo when hi is below it).
inline int64_t randomrange(clientstate& c, int64_t lo, int64_t hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int64_t>(lo, hi)(c.random);
}
