// The small world of the server's tests with the command chain ready: its patterns compiled,
// no observer watching it, and the world's random draws scripted when a test asks for that.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "chain.h"
#include "command.h"
#include "draws.h"
#include "patterns.h"
#include "runtimeworld.h"

using texts = std::vector<std::string>;

class commandworld : public runtimeworld {
 protected:
  std::deque<int64_t> draws;                       // the next draws, in order
  std::vector<std::pair<int64_t, int64_t>> asked;  // every range drawn from

  void SetUp() override {
    runtimeworld::SetUp();
    ASSERT_TRUE(compilepatterns());
    setlinkobserver(nullptr);
  }
  void TearDown() override {
    usedraws({});
    setlinkobserver(nullptr);
    runtimeworld::TearDown();
  }
  // Draws come from `draws`. With `strict` a draw nobody scripted fails the test; otherwise it
  // gives the low end of its range.
  void scriptdraws(bool strict) {
    draws.clear();
    asked.clear();
    usedraws([this, strict](int64_t low, int64_t high) {
      asked.push_back({low, high});
      if (draws.empty()) {
        if (strict) ADD_FAILURE() << "an unscripted draw from " << low << " to " << high;
        return low;
      }
      const int64_t next = draws.front();
      draws.pop_front();
      return next;
    });
  }
  // Player `index` sends `text`; gives what the server sent to everybody, in order.
  texts sendas(long index, const std::string& text) {
    command cmd = commandfrom(players[index].id, text);
    runchain(cmd);
    return taketexts();
  }
};
