/*
 * Checks the world tables, the finders over them, the timers and the pause. Table records are
 * numbered from 1, which lets the finders return 0 for no match. The tables are global, so the
 * fixture resets them both before and after each test; the timer and clock tests touch no table
 * and do without it.
 */
#include <gtest/gtest.h>

#include "world.h"

namespace {

class worldtables : public ::testing::Test {
 protected:
  void SetUp() override { initworld(); }
  // Resets again so that later tests in the same process do not inherit these records.
  void TearDown() override { initworld(); }
};

TEST_F(worldtables, StartEmptyWithTheFixedTablesFilled) {
  EXPECT_EQ(players.size(), 0);
  EXPECT_EQ(ships.size(), 0);
  EXPECT_EQ(bans.size(), 0);
  // Four entries sit at 1 to 4; index 0 is not one of them.
  ASSERT_EQ(headings.size(), 4);
  EXPECT_EQ(headings[1], 0);
  EXPECT_EQ(headings[2], 180);
  EXPECT_EQ(headings[3], 90);
  EXPECT_EQ(headings[4], 270);
  ASSERT_EQ(roomsounds.size(), 4);
  EXPECT_EQ(roomsounds[1], "room37.ogg");
  EXPECT_EQ(roomsounds[4], "room48.ogg");
  ASSERT_EQ(classes.size(), 2);
  EXPECT_EQ(classes[1], "m");
  EXPECT_EQ(classes[2], "k");
  EXPECT_EQ(port, 1234);
  EXPECT_EQ(pausetimer, 10000);
  EXPECT_EQ(savetimer, 2000000);
}

TEST_F(worldtables, AFreshRecordIsBlank) {
  ship& s = ships.append();
  EXPECT_EQ(s.hull, 0);
  EXPECT_TRUE(s.name.empty());
  EXPECT_EQ(s.consoles.size(), 0);
  EXPECT_EQ(s, ship{});
}

TEST_F(worldtables, ClientFindersTakeTheLastBoundRecordAndNeverAnUnboundOne) {
  struct bound {
    int32_t id;
    const char* name;
  };
  for (bound b : {bound{7, "ann"}, bound{0, "old"}, bound{7, "bea"}, bound{9, "cid"}}) {
    player& p = players.append();
    p.id = b.id;
    p.name = b.name;
    account& a = accounts.append();
    a.id = b.id;
    a.name = b.name;
  }
  struct probe {
    int32_t client;
    int32_t expected;
  };
  // Client 7 is bound to records 1 and 3, and the later one wins. Client 0 finds nothing although
  // record 2 carries id 0, because 0 marks a record with no client. Client 5 was never bound.
  for (probe c : {probe{7, 3}, probe{9, 4}, probe{0, 0}, probe{5, 0}}) {
    EXPECT_EQ(playerofclient(c.client), c.expected) << c.client;
    EXPECT_EQ(accountofclient(c.client), c.expected) << c.client;
  }
}

TEST_F(worldtables, NameFindersCompareExactly) {
  ships.append().name = "Orion";
  ships.append().name = "orion";
  ships.append().name = "orion";
  planets.append().name = "terra";
  systems.append().name = "sol";
  players.append().name = "ann";  // offline leftover
  players.append() = [] {
    player p;
    p.name = "ann";
    p.id = 4;
    return p;
  }();
  // Records 2 and 3 share this name and the first is returned, the opposite of the client finders,
  // where the last one wins.
  EXPECT_EQ(findship("orion"), 2);
  EXPECT_EQ(findship("Orion"), 1);
  EXPECT_EQ(findship("orion "), 0);
  EXPECT_EQ(findplanet("terra"), 1);
  EXPECT_EQ(findplanet("Terra"), 0);
  EXPECT_EQ(findsystem("sol"), 1);
  // The plain finder stops at the leftover in record 1, while the online finder passes over it, as
  // its id is 0, and reaches record 2.
  EXPECT_EQ(findplayer("ann"), 1);
  EXPECT_EQ(findonlineplayer("ann"), 2);
  EXPECT_EQ(findonlineplayer("bob"), 0);
}

TEST(timerpair, HasPassedOnlyWhenNowIsStrictlyBeyondTheInterval) {
  struct row {
    int64_t interval, start, now;
    bool passed;
  };
  // With interval 100 and start 1000, 1100 is exactly 100 later and has not passed; 1101 has. An
  // interval of 0 still needs the clock to move by one.
  for (row r : {row{100, 1000, 1100, false}, row{100, 1000, 1101, true}, row{0, 5, 5, false}, row{0, 5, 6, true},
                // far beyond what 32-bit times hold: no overflow
                row{2000000, 2147483000, 2149483001, true}, row{2000000, 2147483000, 2149483000, false}})
    EXPECT_EQ(timerpassed(r.interval, r.start, r.now), r.passed) << r.interval << " " << r.start << " " << r.now;
}

TEST(clock, NeverRunsBackwards) {
  int64_t a = now();
  int64_t b = now();
  // Only order is required: two calls close together may return the same value.
  EXPECT_GE(a, 0);
  EXPECT_GE(b, a);
}

TEST_F(worldtables, PauseRaisesAndEnds) {
  // The clock gives no negative value, so finding 0 or more afterwards shows that startpause
  // stored a time here.
  pausetimer2 = -1;
  startpause();
  EXPECT_EQ(pausesystem, 1);
  EXPECT_GE(pausetimer2, 0);
  endpause();
  EXPECT_EQ(pausesystem, 0);
}

}  // namespace
