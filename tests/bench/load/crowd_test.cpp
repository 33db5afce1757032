// The real server under a crowd of senders that never sign in, each on a loopback address of
// its own and each under its share, beside players walking on one deck: every step still
// reaches every other walker, whatever the crowd sends, and what the crowd gets back is bounded
// by the server's budget for strangers, not by how much it sends.
#include <gtest/gtest.h>

#include <cstdio>

#include "flood.h"
#include "loadworld.h"
#include "share.h"
#include "spam.h"
#include "walkers.h"

namespace {

constexpr int walkercount = 40;
constexpr double steps = 3;  // a second, each
constexpr double runseconds = 4;
constexpr double floodseconds = 2.5;  // from half a second into the run
// The crowd is kept to 40,000 datagrams a second, which a socket buffer of the system's
// default size holds for some ten milliseconds of a busy machine's event loop; the load tool
// (bench/load) runs the larger floods.

class crowd : public ::testing::Test {
 protected:
  loadworld world;
  walkers w;
  void SetUp() override {
    ASSERT_TRUE(prepareworld(world, walkercount));
    ASSERT_TRUE(startserver(world, ZEPHRINSERVER, 10000)) << "the server did not answer";
    ASSERT_TRUE(enterall(w, world.port, walkercount, 60000)) << "not every walker got into the game";
  }
  void TearDown() override {
    closeall(w);
    stopserver(world);
    removeworld(world);
  }
};

TEST_F(crowd, walkerslosenorelaywhileacrowdofstrangersfloods) {
  struct flood {
    floodtext kind;
    int senders;
    double rate;  // each, a second
  };
  const flood floods[] = {
      {floodtext::connecting, 1000, 40},
      {floodtext::garbage, 1000, 40},
      {floodtext::logins, 1000, 5},
  };
  for (const flood& f : floods) {
    crowdplan plan;
    plan.senders = f.senders;
    plan.rate = f.rate;
    plan.kind = f.kind;
    plan.seconds = floodseconds;
    plan.threads = 2;
    plan.delayms = double(runstart() - spamclock()) / 1e6 + 500;
    crowdflood strangers(world.port, plan);
    ASSERT_TRUE(strangers.ready()) << "the crowd's sockets could not be opened";
    const runresult r = run(w, load::walk, steps, runseconds, 3000, world.server);
    strangers.finish();
    const char* what = floodtextname(f.kind);
    EXPECT_EQ(r.lost(), 0) << what << ": " << r.received << " of " << r.expected << " relays came";
    EXPECT_EQ(r.handled, r.commands) << what;
    // Each "connecting" let through is answered twice; nothing else the crowd sends is
    // answered more than once.
    const double most = 2 * (budgetsize + budgetrate * (floodseconds + 1));
    EXPECT_LE(double(strangers.answered()), most) << what << ": " << strangers.sent() << " sent";
    std::printf("%s: %ld sent, %ld answered; relays p99 %.3f ms\n", what, strangers.sent(), strangers.answered(),
                r.p99ms);
  }
}

}  // namespace
