// A small world in memory for the simulation tests: the server tests' temporary world with a
// manual clock and scripted random draws.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "runtimeworld.h"
#include "tick.h"

using caught = sentmessage;

class simworld : public runtimeworld {
 protected:
  void SetUp() override;

 public:
  // An online player bound to a new client at `port`, healthy and far from idle on the manual
  // clock (its idle timer starts at 0).
  static long onlineplayer(int port, const std::string& name);

  // The next draws the tick makes, in order; a draw beyond them fails the test.
  void script(std::vector<int64_t> draws);
  // A context at `clock` whose draws come from the script.
  tickcontext at(int64_t clock);
  // How many scripted draws are left.
  size_t drawsleft() const { return draws_.size(); }

  static bool exists(const std::string& path);

 private:
  std::deque<int64_t> draws_;
};
