// The small world of the server's tests with the command chain ready: its patterns compiled
// and no observer watching it.
#pragma once
#include "chain.h"
#include "patterns.h"
#include "runtimeworld.h"

class commandworld : public runtimeworld {
 protected:
  void SetUp() override {
    runtimeworld::SetUp();
    ASSERT_TRUE(compilepatterns());
    setlinkobserver(nullptr);
  }
  void TearDown() override {
    setlinkobserver(nullptr);
    runtimeworld::TearDown();
  }
};
