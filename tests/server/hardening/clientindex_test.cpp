/*
 * Checks an index that gives each sender, known by address and port together, a record number from
 * 1 up to a fixed capacity. A claim returns the number a sender already has or assigns one; when
 * all are assigned it takes over the record heard from least recently, passing over those the
 * caller's test reports as in use. Zero stands for no record, both from a lookup and from a claim
 * that finds nothing to reuse.
 */
#include "clientindex.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <set>

namespace {

sockaddr_in at(const char* ip, uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  ::inet_pton(AF_INET, ip, &a.sin_addr);
  return a;
}

const clientindex::inuse nothingused = [](int32_t) { return false; };

// For tests that do not care whether the sender was new: the fresh flag is dropped.
int32_t claim(clientindex& x, uint64_t key, const clientindex::inuse& used = nothingused) {
  bool fresh = false;
  return x.claim(key, used, fresh);
}

TEST(clientindex, AddressAndPortTogetherNameASender) {
  clientindex x(8);
  const uint64_t a = clientkey(at("127.0.0.1", 4000)), b = clientkey(at("127.0.0.1", 4001)),
                 c = clientkey(at("127.0.0.2", 4000));
  EXPECT_NE(a, b);
  EXPECT_NE(a, c);
  bool fresh = false;
  EXPECT_EQ(x.claim(a, nothingused, fresh), 1);
  EXPECT_TRUE(fresh);
  EXPECT_EQ(x.claim(b, nothingused, fresh), 2);
  EXPECT_EQ(x.claim(c, nothingused, fresh), 3);
  EXPECT_EQ(x.claim(a, nothingused, fresh), 1);
  EXPECT_FALSE(fresh);
  EXPECT_EQ(x.find(b), 2);
  EXPECT_EQ(x.find(clientkey(at("10.0.0.1", 1))), 0);
}

TEST(clientindex, AFloodOfNewSendersReusesTheRecordsHeardLeastRecently) {
  clientindex x(4);
  for (uint64_t k = 1; k <= 4; ++k) EXPECT_EQ(claim(x, k), int32_t(k));
  claim(x, 1);                 // 1 heard again: 2 is now the oldest
  EXPECT_EQ(claim(x, 50), 2);  // takes 2's record
  EXPECT_EQ(x.find(2), 0) << "the old sender is forgotten";
  EXPECT_EQ(x.find(50), 2);
  // After the claims above the order from oldest to newest is 3, 4, 1, 2, so record 3 goes next.
  EXPECT_EQ(claim(x, 51), 3);
  for (uint64_t k = 1000; k < 101000; ++k) {
    const int32_t r = claim(x, k);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 4);
  }
  EXPECT_EQ(x.size(), 4u);
}

TEST(clientindex, ARecordInUseIsNeverHandedToAnotherSender) {
  clientindex x(5);
  for (uint64_t k = 1; k <= 5; ++k) claim(x, k);
  const std::set<int32_t> bound{1, 3, 4};  // a player, an account, a check in flight
  const clientindex::inuse used = [&](int32_t r) { return bound.count(r) != 0; };
  std::set<int32_t> given;
  // Five records less the three bound ones leave 2 and 5, which the hundred new senders must
  // share.
  for (uint64_t k = 100; k < 200; ++k) {
    const int32_t r = claim(x, k, used);
    ASSERT_EQ(bound.count(r), 0u) << "record " << r << " is bound";
    given.insert(r);
  }
  EXPECT_EQ(given, (std::set<int32_t>{2, 5}));
  EXPECT_EQ(x.find(1), 1) << "a bound sender keeps its record";
  EXPECT_EQ(claim(x, 3, used), 3);
}

TEST(clientindex, WhenEveryRecordIsInUseANewSenderGetsNone) {
  clientindex x(2);
  claim(x, 1);
  claim(x, 2);
  const clientindex::inuse all = [](int32_t) { return true; };
  // Starts as true so that the check below shows a failed claim sets it to false.
  bool fresh = true;
  EXPECT_EQ(x.claim(3, all, fresh), 0);
  EXPECT_FALSE(fresh);
  EXPECT_EQ(claim(x, 1, all), 1) << "known senders are still found";
  EXPECT_EQ(claim(x, 3), 2) << "once one is free it is reused: 2 was heard least recently";
}

}  // namespace
