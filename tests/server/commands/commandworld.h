// The small world of the server's tests with the command chain ready: its patterns compiled,
// no observer watching it, and the world's random draws scripted when a test asks for that.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chain.h"
#include "command.h"
#include "draws.h"
#include "patterns.h"
#include "runtimeworld.h"
#include "scripteddraws.h"

using texts = std::vector<std::string>;

class commandworld : public runtimeworld {
 protected:
  scripteddraws draws;  // the commands' draws once a test scripts them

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
    draws = scripteddraws(strict ? scripteddraws::unscripted::fail : scripteddraws::unscripted::low);
    usedraws(draws.source());
  }
  // Player `index` sends `text`; gives what the server sent to everybody, in order.
  texts sendas(long index, const std::string& text) {
    command cmd = commandfrom(players[index].id, text);
    runchain(cmd);
    return taketexts();
  }
};
