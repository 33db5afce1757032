// When a run's receiver stops waiting for what is still on its way: once everything expected
// has come, or `quietns` after the later of the sending's end and the last message received,
// or at the latest `longestns` after the sending's end (a server that far behind has lost the
// rest).
#pragma once
#include <algorithm>
#include <cstdint>

class drainwait {
 public:
  drainwait(int64_t quietns, int64_t longestns) : quiet_(quietns), longest_(longestns) {}

  // Asked every turn of the receiver at `now`: whether the commands still go out, whether all
  // that was expected has come, and when the last message came (0: none yet).
  bool over(bool sending, bool all, int64_t last, int64_t now) {
    if (sending) return false;
    if (stopped_ == 0) stopped_ = now;
    return all || now - std::max(stopped_, last) > quiet_ || now - stopped_ > longest_;
  }

 private:
  int64_t quiet_, longest_;
  int64_t stopped_ = 0;  // when the receiver first saw that the sending had stopped
};
