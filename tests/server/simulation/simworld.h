// A small world in memory for the simulation tests: the server tests' temporary world with a
// manual clock and scripted random draws.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtimeworld.h"
#include "scripteddraws.h"
#include "tick.h"

using caught = sentmessage;

class simworld : public runtimeworld {
 protected:
  void SetUp() override;

 public:
  // An online player bound to a new client at `port`, healthy and far from idle on the manual
  // clock (its idle timer starts at 0).
  static long onlineplayer(int port, const std::string& name);

  // The next draws the tick makes, in order, each with the range it must ask for; a draw
  // beyond them or from another range fails the test.
  void script(std::vector<drawn> draws) { draws_.script(std::move(draws)); }
  // A context at `clock` whose draws come from the script.
  tickcontext at(int64_t clock);
  // How many scripted draws are left.
  size_t drawsleft() const { return draws_.left(); }
  // Every range drawn from since the last script.
  const std::vector<drawrange>& asked() const { return draws_.asked(); }

  static bool exists(const std::string& path);

 private:
  scripteddraws draws_;
};
