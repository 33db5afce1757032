// A keyboard for tests: keys are pressed, released or tapped by the test, or by a script that
// runs before each reading (with the number of that reading, counted from 1).
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "keysource.h"

class fakekeys : public keysource {
 public:
  void press(int key);  // down until released
  void release(int key);
  void tap(int key);  // down and up again before the next reading
  void releaseall();
  // The next `n` readings fail (the window lost the keyboard).
  void fail(int n = 1) { failures_ += n; }

  // Before reading number n (1 for the first), press/tap the keys scripted for it.
  void taponread(int n, int key) { taps_[n].push_back(key); }
  std::function<void(fakekeys&, int reading)> beforeread;

  int readings() const { return readings_; }
  bool readkeys(keyboardstate& down) override;

 private:
  keyboardstate down_{};
  keyboardstate tapped_{};
  std::map<int, std::vector<int>> taps_;
  int readings_ = 0;
  int failures_ = 0;
};
