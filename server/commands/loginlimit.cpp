/*
 * Finds a bucket through a hash map and its place in the age list through a stored iterator, so
 * refreshing or evicting an address takes no search.
 */
#include "loginlimit.h"

#include <algorithm>
#include <chrono>

// A bound of zero would make find evict from an empty list.
addresslimiter::addresslimiter(double rate, double burst, size_t most)
    : rate_(rate), burst_(burst), most_(std::max<size_t>(1, most)) {}

addresslimiter::bucket& addresslimiter::find(uint32_t address, int64_t nowms) {
  auto found = entries_.find(address);
  if (found == entries_.end()) {
    if (entries_.size() >= most_) {
      entries_.erase(ages_.back());
      ages_.pop_back();
    }
    ages_.push_front(address);
    bucket& b = entries_[address];
    b.tokens = burst_;
    b.at = nowms;
    b.age = ages_.begin();
    return b;
  }
  bucket& b = found->second;
  ages_.splice(ages_.begin(), ages_, b.age);
  if (nowms > b.at) {
    // At rate 2 and burst 5, 0.5 tokens become 2.0 after 750 ms.
    b.tokens = std::min(burst_, b.tokens + rate_ * double(nowms - b.at) / 1000.0);
    b.at = nowms;
  }
  return b;
}

bool addresslimiter::allows(uint32_t address, int64_t nowms) { return find(address, nowms).tokens >= 1.0; }

void addresslimiter::spend(uint32_t address, int64_t nowms) {
  bucket& b = find(address, nowms);
  // At -5 tokens and rate 2, the next check is allowed after three seconds.
  b.tokens = std::max(-burst_, b.tokens - 1.0);  // checks let through at once are paid back
}

addresslimiter& loginlimiter() {
  static addresslimiter limiter(2.0, 5.0, 4096);
  return limiter;
}

int64_t limiterclock() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
