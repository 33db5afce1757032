// A small world for ship motion: empty tables, a manual clock that each pass moves on by
// 50 ms, scripted random draws, and every message caught by the client port it goes to.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scripteddraws.h"
#include "tick.h"

class motionworld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Empties the world and the clients and drops what was sent, for the next row of a table.
  void reset();
  // A live ship in open space at rest: hull 100 of 100, the drive running, no systems (so
  // the drive works), move interval 200 ms, a speed step every pass.
  int32_t addship(const std::string& name, int64_t secx = 0, int64_t secy = 0, int64_t secz = 0);
  // An online player aboard ship `shipindex` (curship and area), on its own client port.
  int32_t aboard(int32_t shipindex, int port);
  // An online player of one audience of the ship only, so that a message sent to the other
  // is heard where it should not be: of its crew (curship) standing in no area, or in its
  // area but not of its crew.
  int32_t crewonly(int32_t shipindex, int port);
  int32_t visitor(int32_t shipindex, int port);
  // One pass of ship motion, the clock first moved on by `step` ms.
  void pass(int64_t step = 50);
  void passes(int count, int64_t step = 50);

  // Every text sent since the last take, with the port it went to.
  struct sent {
    int port;
    std::string text;
    bool operator==(const sent&) const = default;
  };
  std::vector<sent> take();
  // The texts that went to `port` since the last take (the others stay).
  std::vector<std::string> textsto(int port);

  tickcontext tick;
  scripteddraws draws{scripteddraws::unscripted::low};  // the low bound when none is scripted

 private:
  std::vector<sent> pending_;
  void collect();
};

std::ostream& operator<<(std::ostream& out, const motionworld::sent& m);
