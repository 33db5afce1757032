// A count for the server's log, written at most once a minute: the first event is told at
// once, later ones are summed and told when a minute has passed since the last line.
#pragma once
#include <cstdint>
#include <cstdio>

class minutelog {
 public:
  // `what` follows the count in the line: "zephrinserver: <count> <what> in the last minute".
  explicit minutelog(const char* what, std::FILE* to = stderr) : what_(what), to_(to) {}
  // Counts `n` events at `nowms` (a steady clock in ms) and writes the line when it is due.
  void add(int64_t nowms, long n = 1);
  // Writes the line when it is due and there is something to tell.
  void report(int64_t nowms);
  long total() const { return total_; }

 private:
  const char* what_;
  std::FILE* to_;
  long pending_ = 0, total_ = 0;
  int64_t last_ = -1;  // when the last line was written; -1: never
};
