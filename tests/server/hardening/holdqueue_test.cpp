/*
 * Tests a queue that keeps a client's datagrams back while a check for that client is in flight.
 * Each begin opens a check and each end closes one; hold stores a text while the client is held,
 * and next gives the texts out in arrival order once no check is open. The record counts as in use
 * until the checks have ended and the held texts have been taken out.
 */
#include "holdqueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> drain(holdqueues& q, int32_t client) {
  std::vector<std::string> out;
  std::string text;
  while (q.next(client, text)) out.push_back(text);
  return out;
}

TEST(holdqueue, ABusyClientsDatagramsComeBackInOrderAfterItsCheck) {
  holdqueues q;
  EXPECT_FALSE(q.hold(7, "x")) << "an idle client's datagrams run at once";
  q.begin(7);
  EXPECT_TRUE(q.busy(7));
  for (const char* t : {"connecting", "playerlist", "who"}) EXPECT_TRUE(q.hold(7, t));
  std::string text;
  EXPECT_FALSE(q.next(7, text)) << "nothing runs while the check is in flight";
  q.end(7);
  EXPECT_EQ(drain(q, 7), (std::vector<std::string>{"connecting", "playerlist", "who"}));
  EXPECT_FALSE(q.inuse(7));
}

TEST(holdqueue, AHeldDatagramThatStartsACheckHoldsTheRestAgain) {
  holdqueues q;
  q.begin(3);
  q.hold(3, "logacc accounta,b");
  q.hold(3, "connecting");
  q.end(3);
  std::string text;
  ASSERT_TRUE(q.next(3, text));
  EXPECT_EQ(text, "logacc accounta,b");
  q.begin(3);  // the held login went to the workers
  EXPECT_FALSE(q.next(3, text));
  EXPECT_TRUE(q.hold(3, "who"));
  q.end(3);
  EXPECT_EQ(drain(q, 3), (std::vector<std::string>{"connecting", "who"}));
}

TEST(holdqueue, ACheckStartedAsAnotherCompletesKeepsTheClientHeld) {
  holdqueues q;
  q.begin(5);
  q.hold(5, "playerlist");
  q.begin(5);  // the completion of the first check starts the next one
  // Two begins and one end leave one check open, so checks have to be counted: a plain flag would
  // be cleared here and release the text too early.
  q.end(5);
  std::string text;
  EXPECT_TRUE(q.busy(5));
  EXPECT_FALSE(q.next(5, text)) << "held until the last check in flight completes";
  q.end(5);
  EXPECT_EQ(drain(q, 5), (std::vector<std::string>{"playerlist"}));
  EXPECT_FALSE(q.inuse(5));
}

TEST(holdqueue, ClientsAreHeldApartAndAFullQueueDrops) {
  holdqueues q(2);
  q.begin(1);
  q.begin(2);
  EXPECT_TRUE(q.hold(1, "a"));
  EXPECT_TRUE(q.hold(1, "b"));
  EXPECT_FALSE(q.hold(1, "c")) << "beyond the bound";
  EXPECT_TRUE(q.hold(2, "z"));
  // The refused third text leaves the queue at its bound of 2, and client 2 still has room because
  // the bound applies to each client apart.
  EXPECT_EQ(q.held(1), 2u);
  q.end(2);
  EXPECT_EQ(drain(q, 2), std::vector<std::string>{"z"});
  EXPECT_TRUE(q.inuse(1));
  EXPECT_FALSE(q.inuse(2));
  q.end(1);
  EXPECT_TRUE(q.inuse(1)) << "held datagrams keep the record in use until they ran";
  EXPECT_EQ(drain(q, 1), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(q.inuse(1));
}

}  // namespace
