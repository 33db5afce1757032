// The clock for tests: it only moves when it is slept on or advanced, so a test runs a minute of
// game time in an instant.
#pragma once
#include <cstdint>

#include "clock.h"

class fakeclock : public clocksource {
 public:
  explicit fakeclock(int64_t start = 1000) : t_(start) {}
  int64_t now() override { return t_; }
  void sleep(int64_t ms) override {
    if (ms > 0) t_ += ms;
    slept_ += ms > 0 ? ms : 0;
    ++sleeps_;
  }
  void advance(int64_t ms) { t_ += ms; }
  int64_t slept() const { return slept_; }  // total ms slept
  int64_t sleeps() const { return sleeps_; }

 private:
  int64_t t_;
  int64_t slept_ = 0;
  int64_t sleeps_ = 0;
};
