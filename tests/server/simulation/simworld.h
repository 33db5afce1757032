// A small world in memory for the simulation tests: a fresh temporary working folder, empty
// tables, a manual clock, scripted random draws and every message the server sends caught.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tick.h"

struct caught {
  int port;  // the client's UDP port (every test client is on 127.0.0.1)
  std::string text;
  bool operator==(const caught&) const = default;
};
std::ostream& operator<<(std::ostream& out, const caught& m);

class simworld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Everything sent since the test began (or since the last take), in order.
  static std::vector<caught> take();
  static std::vector<std::string> taketexts();

  // An online player bound to a new client at `port`, healthy and far from idle.
  static long onlineplayer(int port, const std::string& name);

  // The next draws the tick makes, in order; a draw beyond them fails the test.
  void script(std::vector<int64_t> draws);
  // A context at `clock` whose draws come from the script.
  tickcontext at(int64_t clock);
  // How many scripted draws are left.
  size_t drawsleft() const { return draws_.size(); }

  static void put(const std::string& path, const std::string& text);
  static std::string get(const std::string& path);
  static bool exists(const std::string& path);

 private:
  std::string oldcwd_;
  std::string folder_;
  std::deque<int64_t> draws_;
};
