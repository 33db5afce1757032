// The scripted random source of every server test: each draw the code makes takes the next
// scripted one, which names the range it expects, so a draw from a wrong range fails the test
// as well as a wrong value. Every range asked for is recorded, scripted or not.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

// One scripted draw: the range the code should ask for (both ends included) and what it gets.
struct drawn {
  int64_t low, high, value;
};

using drawrange = std::pair<int64_t, int64_t>;

class scripteddraws {
 public:
  // What a draw beyond the script does: fail the test, or give the low end of its range.
  enum class unscripted { fail, low };
  explicit scripteddraws(unscripted rule = unscripted::fail) : rule_(rule) {}

  // The next draws, in order, in place of what was left; the record of ranges starts again.
  void script(std::vector<drawn> next);
  // A draw from `low` to `high` (the smaller first whatever their order), as the code asks.
  int64_t operator()(int64_t low, int64_t high);
  // This source as a function, for a tick's context or the commands' source in use.
  std::function<int64_t(int64_t, int64_t)> source() {
    return [this](int64_t low, int64_t high) { return (*this)(low, high); };
  }

  size_t left() const { return next_.size(); }
  // Every range asked for since the last script, the smaller end first.
  const std::vector<drawrange>& asked() const { return asked_; }

 private:
  unscripted rule_;
  std::deque<drawn> next_;
  std::vector<drawrange> asked_;
};
