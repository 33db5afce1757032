// What is read and let through, and in which order it runs: the signed-in senders' datagrams
// before any stranger's, one sender's in order, the senders in turn; a stranger pays its share
// and then the server's budget, and beyond the budget its datagrams are dropped unread.
#include "incomingqueue.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using verdict = incomingqueue::verdict;

// Senders by number: its key is the number, its text says who and which.
struct crowd {
  incomingqueue queue;
  std::map<uint64_t, share> records;  // the senders that have a client record
  long recordsmade = 0;

  verdict send(uint64_t who, bool signedin, const std::string& text, int64_t at = 1000) {
    received r;
    r.from.sin_family = AF_INET;
    r.from.sin_port = htons(uint16_t(who));
    r.text = text;
    auto known = records.find(who);
    share* own = known == records.end() ? nullptr : &known->second;
    return queue.admit(
        std::move(r), who, signedin, own,
        [&]() -> share* {
          ++recordsmade;
          return &records[who];
        },
        at);
  }
  std::vector<std::string> drain() {
    std::vector<std::string> ran;
    received r;
    while (queue.next(r)) ran.push_back(r.text);
    return ran;
  }
};

TEST(incomingqueue, signedinsendersrunfirstthesendersinturn) {
  crowd c;
  c.records[1];
  c.records[2];
  ASSERT_EQ(c.send(7, false, "x1"), verdict::through);
  ASSERT_EQ(c.send(7, false, "x2"), verdict::through);
  ASSERT_EQ(c.send(8, false, "y1"), verdict::through);
  ASSERT_EQ(c.send(1, true, "a1"), verdict::through);
  ASSERT_EQ(c.send(1, true, "a2"), verdict::through);
  ASSERT_EQ(c.send(2, true, "b1"), verdict::through);
  EXPECT_EQ(c.queue.signedwaiting(), 3u);
  EXPECT_EQ(c.queue.waiting(), 6u);
  EXPECT_EQ(c.drain(), (std::vector<std::string>{"a1", "b1", "a2", "x1", "y1", "x2"}));
  EXPECT_EQ(c.queue.waiting(), 0u);
}

TEST(incomingqueue, asignedindatagramreadlatergoesbeforethestrangerswaiting) {
  crowd c;
  c.records[1];
  for (int k = 0; k < 100; ++k) ASSERT_EQ(c.send(100 + k, false, "connecting"), verdict::through);
  received r;
  ASSERT_TRUE(c.queue.next(r));
  ASSERT_EQ(c.send(1, true, "walk"), verdict::through);
  ASSERT_TRUE(c.queue.next(r));
  EXPECT_EQ(r.text, "walk");
}

// A sender that signs in while its datagrams wait as a stranger's keeps its order: what it
// sends then waits behind them, and spends no budget.
TEST(incomingqueue, onesendersdatagramsstayinorderacrossitssigningin) {
  crowd c;
  ASSERT_EQ(c.send(5, false, "logacc"), verdict::through);
  ASSERT_EQ(c.send(5, false, "playerlist"), verdict::through);
  ASSERT_EQ(c.send(5, true, "setname"), verdict::through);
  ASSERT_EQ(c.send(6, false, "connecting"), verdict::through);
  EXPECT_EQ(c.drain(), (std::vector<std::string>{"logacc", "connecting", "playerlist", "setname"}));
}

// The budget: a crowd of strangers, each well under its share, gets `budgetsize` through at
// once and `budgetrate` a second after; the rest is dropped and costs no client record. The
// signed-in senders never pay it.
TEST(incomingqueue, strangersbeyondthebudgetaredroppedunread) {
  crowd c;
  c.records[1];
  long through = 0, over = 0;
  uint64_t who = 1000;
  for (int k = 0; k < int(budgetsize) + 500; ++k) {
    const verdict v = c.send(who++, false, "connecting", 1000);
    through += v == verdict::through;
    over += v == verdict::overbudget;
    if (k % 100 == 0) c.drain();  // the loop keeps taking them
  }
  EXPECT_EQ(through, long(budgetsize));
  EXPECT_EQ(over, 500);
  EXPECT_EQ(c.recordsmade, long(budgetsize)) << "a datagram over the budget claimed a record";
  EXPECT_EQ(c.send(1, true, "walk", 1000), verdict::through) << "a player paid the strangers' budget";
  c.drain();
  // A tenth of a second later a tenth of the rate is back.
  through = 0;
  for (int k = 0; k < 1000; ++k) through += c.send(who++, false, "connecting", 1100) == verdict::through;
  EXPECT_EQ(through, long(budgetrate / 10));
}

// A stranger over its own share is dropped as over its share and spends no budget; a player
// over its share likewise.
TEST(incomingqueue, ashareisspentbeforethebudget) {
  crowd c;
  c.records[3].tokens = 0.5;
  c.records[4].tokens = 0.5;
  EXPECT_EQ(c.send(3, false, "connecting"), verdict::overshare);
  EXPECT_EQ(c.send(4, true, "walk"), verdict::overshare);
  long through = 0;
  for (int k = 0; k < int(budgetsize); ++k)
    through += c.send(2000 + uint64_t(k), false, "connecting") == verdict::through;
  EXPECT_EQ(through, long(budgetsize)) << "a datagram dropped over its share spent the budget";
}

// However long the signed-in players keep the loop busy, what waits of the strangers stays
// bounded: beyond the bound they are over the budget.
TEST(incomingqueue, thestrangerswaitingarebounded) {
  crowd c;
  long through = 0;
  for (int k = 0; k < 10000; ++k)
    through += c.send(5000 + uint64_t(k), false, "connecting", 1000 + k) == verdict::through;
  EXPECT_EQ(through, long(incomingqueue::moststrangers));
  EXPECT_EQ(c.queue.waiting(), incomingqueue::moststrangers);
}

TEST(incomingqueue, asenderwithnorecordtohaveisdropped) {
  incomingqueue q;
  received r;
  EXPECT_EQ(q.admit(
                std::move(r), 9, false, nullptr, [] { return static_cast<share*>(nullptr); }, 1000),
            verdict::norecord);
  EXPECT_FALSE(q.next(r));
}

}  // namespace
