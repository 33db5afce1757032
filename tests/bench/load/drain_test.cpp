#include "drain.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t ms = 1000000;

TEST(DrainWait, GoesOnWhileTheCommandsGoOut) {
  drainwait d(3000 * ms, 20000 * ms);
  EXPECT_FALSE(d.over(true, true, 0, 1));
  EXPECT_FALSE(d.over(true, false, 0, 30000 * ms));
}

// The last step's relays come in the receiver's turn in which the sending ends: the first of
// them must not end the wait for the rest.
TEST(DrainWait, AMessageAsTheSendingEndsKeepsTheWait) {
  drainwait d(3000 * ms, 20000 * ms);
  const int64_t end = 50000 * ms;
  EXPECT_FALSE(d.over(false, false, end + 1, end + 2));
  EXPECT_FALSE(d.over(false, false, end + 1, end + 3000 * ms));
  EXPECT_TRUE(d.over(false, false, end + 1, end + 3002 * ms));
}

TEST(DrainWait, EndsOnceAllHaveComeOrQuietOrAtTheLatest) {
  drainwait all(3000 * ms, 20000 * ms);
  EXPECT_FALSE(all.over(false, false, 0, 1000 * ms));  // the sending seen ending at 1 s
  EXPECT_TRUE(all.over(false, true, 1100 * ms, 1100 * ms));

  drainwait quiet(3000 * ms, 20000 * ms);
  EXPECT_FALSE(quiet.over(false, false, 0, 1000 * ms));
  EXPECT_FALSE(quiet.over(false, false, 3500 * ms, 6000 * ms));  // a message 2.5 s later
  EXPECT_TRUE(quiet.over(false, false, 3500 * ms, 6600 * ms));   // then 3 s quiet

  drainwait latest(3000 * ms, 20000 * ms);
  EXPECT_FALSE(latest.over(false, false, 0, 1000 * ms));
  EXPECT_FALSE(latest.over(false, false, 20900 * ms, 21000 * ms));  // still coming
  EXPECT_TRUE(latest.over(false, false, 21000 * ms, 21001 * ms));   // 20 s after the end
}

}  // namespace
