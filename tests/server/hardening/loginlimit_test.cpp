#include "loginlimit.h"

#include <gtest/gtest.h>

namespace {

// How many checks `address` is let have at `nowms`, spending each.
int drain(addresslimiter& l, uint32_t address, int64_t nowms) {
  int n = 0;
  while (n < 1000 && l.allows(address, nowms)) {
    l.spend(address, nowms);
    ++n;
  }
  return n;
}

TEST(loginlimit, ABurstThenTheRateForEachAddressApart) {
  addresslimiter l(2.0, 5.0, 16);
  EXPECT_EQ(drain(l, 1, 0), 5);
  EXPECT_FALSE(l.allows(1, 100));
  EXPECT_EQ(drain(l, 1, 500), 1) << "two a second";
  EXPECT_EQ(drain(l, 1, 1500), 2);
  EXPECT_EQ(drain(l, 2, 1500), 5) << "another address has its own bucket";
  EXPECT_EQ(drain(l, 1, 100000), 5) << "a long pause refills up to the burst only";
}

TEST(loginlimit, ChecksLetThroughTogetherArePaidBack) {
  addresslimiter l(2.0, 5.0, 16);
  ASSERT_TRUE(l.allows(9, 0));
  for (int i = 0; i < 8; ++i) l.spend(9, 0);  // eight failures that were in flight at once
  // five in the bucket, eight spent: three owed, and one more to be had
  EXPECT_FALSE(l.allows(9, 1000));
  EXPECT_FALSE(l.allows(9, 1900));
  EXPECT_TRUE(l.allows(9, 2100));
}

TEST(loginlimit, TheTableStaysBoundedAndForgetsTheOldestAddress) {
  addresslimiter l(2.0, 5.0, 3);
  for (uint32_t a = 1; a <= 3; ++a) drain(l, a, 0);
  EXPECT_FALSE(l.allows(1, 0));  // 1 is now the most recently heard
  EXPECT_TRUE(l.allows(4, 0));   // takes the place of 2
  EXPECT_EQ(l.size(), 3u);
  EXPECT_FALSE(l.allows(1, 0)) << "a recent address is remembered";
  EXPECT_FALSE(l.allows(3, 0));
  EXPECT_TRUE(l.allows(2, 0)) << "the oldest was forgotten and starts afresh";
  for (uint32_t a = 100; a < 10100; ++a) l.allows(a, 0);
  EXPECT_EQ(l.size(), 3u);
}

}  // namespace
