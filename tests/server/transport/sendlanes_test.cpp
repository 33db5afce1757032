// The lanes of a long run: every message on exactly one lane, each client's in order, the
// pool running every lane of every job once, and a real flush through the lanes.
#include "sendlanes.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "protocol.h"
#include "runtimeworld.h"

namespace {

sockaddr_in at(int port) { return runtimeworld::addressof(port); }

}  // namespace

TEST(sendlanes, themachinescoresbutonesend) {
  const std::pair<unsigned, size_t> cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 3}, {8, 7}, {15, 14}, {64, 63}};
  for (const auto& [cores, lanes] : cases) EXPECT_EQ(machinelanes(cores), lanes) << cores << " cores";
}

namespace {
std::atomic<int> meanwhiles{0};
void countmeanwhile() { ++meanwhiles; }
}  // namespace

// The caller does its own work while another lane is still sending: here the other lane goes
// on only once that work has been done (or after five seconds, and the test fails).
TEST(sendlanes, thecallerworkswhileitwaitsfortheotherlanes) {
  lanepool pool(1);
  meanwhiles = 0;
  bool sawwork = false;
  pool.run(
      2,
      [&](size_t lane) {
        if (lane == 0) return;
        for (int k = 0; k < 5000 && meanwhiles == 0; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawwork = meanwhiles > 0;
      },
      &countmeanwhile);
  EXPECT_TRUE(sawwork);
}

TEST(sendlanes, eachclientstaysononelaneinorder) {
  std::vector<outgoing> run;
  for (int k = 0; k < 50; ++k)
    for (int port = 40000; port < 40037; ++port) run.push_back({at(port), std::to_string(k), 0});
  std::vector<const outgoing*> items;
  for (const outgoing& o : run) items.push_back(&o);
  for (size_t lanes : {1, 2, 3, 4}) {
    std::vector<std::vector<const outgoing*>> split(lanes, std::vector<const outgoing*>{nullptr});
    splitlanes(items, split);
    size_t total = 0;
    std::vector<int> lastround(65536, -1);
    std::vector<int> laneofport(65536, -1);
    for (size_t lane = 0; lane < lanes; ++lane) {
      total += split[lane].size();
      for (const outgoing* o : split[lane]) {
        const int port = ntohs(o->to.sin_port);
        const int round = std::stoi(o->text);
        EXPECT_EQ(lastround[size_t(port)], round - 1) << "port " << port << " out of order, " << lanes << " lanes";
        lastround[size_t(port)] = round;
        if (laneofport[size_t(port)] < 0) laneofport[size_t(port)] = int(lane);
        EXPECT_EQ(laneofport[size_t(port)], int(lane)) << "port " << port << " on two lanes";
      }
    }
    EXPECT_EQ(total, run.size()) << lanes << " lanes";
  }
}

TEST(sendlanes, thepoolrunseverylaneofeveryjobonceevenwithtwocallers) {
  lanepool pool(3);
  ASSERT_EQ(pool.lanes(), 4u);
  constexpr int jobs = 300;
  std::atomic<int> ran[2][4] = {};
  auto caller = [&](int who) {
    for (int j = 0; j < jobs; ++j) {
      const size_t lanes = 1 + size_t(j % 5);  // 5 asks for more than there are: capped at 4
      std::vector<int> mine(4, 0);
      pool.run(lanes, [&](size_t k) { ++mine[k]; });
      for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(mine[k], k < std::min<size_t>(lanes, 4) ? 1 : 0) << "job " << j << " lane " << k;
        ran[who][k] += mine[k];
      }
    }
  };
  std::thread other(caller, 1);
  caller(0);
  other.join();
  for (int who = 0; who < 2; ++who) EXPECT_EQ(ran[who][0].load(), jobs);
}

using sendlanesudp = runtimeworld;

// Enough clients for every lane, a pacing wait between two long runs, and one destination the
// kernel refuses in the middle of the first run: every real client gets each of its messages
// once and in order.
TEST_F(sendlanesudp, alongflushinlanesreacheseveryclientinorder) {
  usesender(nullptr);  // the real UDP sender
  ASSERT_TRUE(openserver(0));
  constexpr int receivers = 24, rounds = 30;
  std::vector<int> sockets;
  std::vector<int32_t> ids;
  for (int r = 0; r < receivers; ++r) {
    int32_t id = 0;
    int fd = receiver(id);
    ASSERT_GE(fd, 0);
    sockets.push_back(fd);
    ids.push_back(id);
  }
  const int32_t refused = clientfor(addressof(0));  // port 0: no datagram can go there
  outbox box;
  {
    deferredsends deferred(box);
    for (int k = 0; k < rounds; ++k) {
      for (int32_t id : ids) sendtext(id, "walk" + std::to_string(k) + ",0,0,step,metal");
      if (k == rounds / 4) sendtext(refused, "walk0,0,0,lost,metal");
      if (k == rounds / 2) pacewait(1);
    }
  }
  flush(box);
  sendallpaced();
  std::vector<std::string> expected;
  for (int k = 0; k < rounds; ++k) expected.push_back("walk" + std::to_string(k) + ",0,0,step,metal");
  for (int r = 0; r < receivers; ++r) {
    std::vector<std::string> got;
    char buffer[1000];
    for (int tries = 0; tries < 50 && got.size() < size_t(rounds); ++tries) {
      pollfd p{sockets[size_t(r)], POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      for (ssize_t n; (n = ::recv(sockets[size_t(r)], buffer, sizeof buffer, 0)) >= 0;)
        got.emplace_back(buffer, size_t(n));
    }
    EXPECT_EQ(got, expected) << "client " << r + 1;
    ::close(sockets[size_t(r)]);
  }
  closeserver();
}
