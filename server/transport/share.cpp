/*
 * Both calls share one token bucket routine: it adds what has accrued since the last update, then
 * takes a token if a whole one is there.
 */
#include "share.h"

#include <algorithm>

namespace {
bool taketoken(share& s, int64_t nowms, double rate, double size) {
  if (s.at < 0) s.at = nowms;
  if (nowms > s.at) {
    // At 100 a second, 50 ms add 5 tokens; a long pause fills the bucket no further than `size`.
    s.tokens = std::min(size, s.tokens + rate * double(nowms - s.at) / 1000.0);
    s.at = nowms;
  }
  if (s.tokens < 1.0) return false;
  s.tokens -= 1.0;
  return true;
}
}  // namespace

bool takeshare(share& s, int64_t nowms) { return taketoken(s, nowms, sharerate, sharesize); }

bool takebudget(share& s, int64_t nowms) { return taketoken(s, nowms, budgetrate, budgetsize); }
