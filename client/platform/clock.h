// The millisecond clock every timer pair of the client is compared with, and the sleep of the
// frame. The fake clock only moves when it is slept on or advanced, so tests run a minute of
// game time in an instant.
#pragma once
#include <chrono>
#include <cstdint>
#include <thread>

class clocksource {
 public:
  virtual ~clocksource() = default;
  // Milliseconds of a monotonic clock.
  virtual int64_t now() = 0;
  virtual void sleep(int64_t ms) = 0;
};

class realclock : public clocksource {
 public:
  int64_t now() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void sleep(int64_t ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};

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
