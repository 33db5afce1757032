/*
 * Each draw records its range, then takes the front of the script; a mismatch adds a test failure
 * but still returns a number, so the calling code runs on.
 */
#include "scripteddraws.h"

#include <gtest/gtest.h>

void scripteddraws::script(std::vector<drawn> next) {
  next_.assign(next.begin(), next.end());
  asked_.clear();
}

int64_t scripteddraws::operator()(int64_t low, int64_t high) {
  if (low > high) std::swap(low, high);
  asked_.push_back({low, high});
  if (next_.empty()) {
    if (rule_ == unscripted::fail) ADD_FAILURE() << "an unscripted draw from " << low << " to " << high;
    return low;
  }
  const drawn d = next_.front();
  next_.pop_front();
  // With {1, 6, 4} scripted, a draw from 1 to 8 fails on its range and still gets 4.
  if (d.low != low || d.high != high)
    ADD_FAILURE() << "a draw from " << low << " to " << high << " where the script expects " << d.low << " to "
                  << d.high << " (for " << d.value << ")";
  else if (d.value < low || d.value > high)
    ADD_FAILURE() << "the script gives " << d.value << " for a draw from " << low << " to " << high;
  return d.value;
}
