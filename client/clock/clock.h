// The millisecond clock every timer pair of the client is compared with, and the sleep of the
// frame (the tests' clock, which moves only when slept on, is fakes/fakeclock.h).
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
