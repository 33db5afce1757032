/*
 * Sums events between log lines; time comes from the caller, so a sum waits until add or report is
 * called.
 */
#include "minutelog.h"

namespace {
constexpr int64_t minute = 60000;
}  // namespace

void minutelog::add(int64_t nowms, long n) {
  pending_ += n;
  total_ += n;
  report(nowms);
}

void minutelog::report(int64_t nowms) {
  // The first event passes because last_ is -1; after a line at 5000 the next is due from 65000.
  if (pending_ == 0 || (last_ >= 0 && nowms - last_ < minute)) return;
  std::fprintf(to_, "zephrinserver: %ld %s in the last minute\n", pending_, what_);
  std::fflush(to_);
  pending_ = 0;
  last_ = nowms;
}
