#include "share.h"

#include <algorithm>

bool takeshare(share& s, int64_t nowms) {
  if (s.at < 0) s.at = nowms;
  if (nowms > s.at) {
    s.tokens = std::min(sharesize, s.tokens + sharerate * double(nowms - s.at) / 1000.0);
    s.at = nowms;
  }
  if (s.tokens < 1.0) return false;
  s.tokens -= 1.0;
  return true;
}
