// Event-loop turns over a real socket on 127.0.0.1: one datagram is one command, a
// 999-character text taken whole, a datagram of 1000 bytes dropped whole; a paced list holds no
// one else's reply, a flood is cut to its sender's share, and a player's command runs before
// the strangers' read before it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "eventloop.h"
#include "incoming.h"
#include "commandworld.h"
#include "protocol.h"
#include "world.h"

class eventturn : public commandworld {
 protected:
  int sender = -1;
  sockaddr_in server{};
  void SetUp() override {
    commandworld::SetUp();
    ASSERT_TRUE(openserver(0));
    socklen_t length = sizeof server;
    ASSERT_EQ(::getsockname(serversocket(), reinterpret_cast<sockaddr*>(&server), &length), 0);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(sender, 0);
  }
  void TearDown() override {
    ::close(sender);
    closeserver();
    commandworld::TearDown();
  }
  void senddatagram(const std::string& bytes) {
    ASSERT_EQ(::sendto(sender, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&server), sizeof server),
              ssize_t(bytes.size()));
  }
  // The texts of the turns that took a command, turning until three turns in a row took
  // none (bounded).
  std::vector<std::string> seen() {
    std::vector<std::string> got;
    for (int turn = 0, quiet = 0; turn < 20 && quiet < 3; ++turn) {
      const std::vector<std::string> taken = ::eventturn(100);
      if (taken.empty()) {
        ++quiet;
        continue;
      }
      quiet = 0;
      got.insert(got.end(), taken.begin(), taken.end());
    }
    return got;
  }
};

TEST_F(eventturn, onedatagramisonecommandtakenwhole) {
  const std::string longest = "chat " + std::string(994, 'x');
  ASSERT_EQ(longest.size(), 999u);
  senddatagram(longest);
  senddatagram(std::string("connecting\0ignored", 18));
  const auto got = seen();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], longest);  // no link of an unbound sender takes "chat"
  EXPECT_EQ(taketexts(), (std::vector<std::string>{"connected", "dir "}));
}

TEST_F(eventturn, athousandbytesaredroppedwholeandnotjoinedtothenext) {
  senddatagram("connecting" + std::string(990, ' '));
  senddatagram("connecting");
  EXPECT_EQ(seen(), (std::vector<std::string>{"connecting"}));
  EXPECT_EQ(taketexts(), (std::vector<std::string>{"connected", "dir "}));
  EXPECT_EQ(clients.size(), 1);
}

// Two players on sockets of their own; the one asks for the list of everyone online (fifty,
// paced 1 ms an item), the other switches its chat channel just after.
class pacedturns : public eventturn {
 protected:
  int asker = -1, other = -1;
  void SetUp() override {
    eventturn::SetUp();
    int32_t id = 0;
    asker = receiver(id);
    ASSERT_GE(asker, 0);
    bind(id, "asker");
    other = receiver(id);
    ASSERT_GE(other, 0);
    bind(id, "other");
    for (int k = 0; k < 48; ++k) onlineplayer(51000 + k, "crew" + std::to_string(k));
  }
  void TearDown() override {
    ::close(asker);
    ::close(other);
    eventturn::TearDown();
  }
  void bind(int32_t id, const std::string& name) {
    player& p = players.append();
    p.name = name;
    p.id = id;
    p.pingtimer = 15000;
    p.pingtimer2 = now();
  }
  void sendfrom(int fd, const std::string& text) {
    ASSERT_EQ(::sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&server), sizeof server),
              ssize_t(text.size()));
  }
};

TEST_F(pacedturns, onepacedlistdoesnotholdanotherclientsreply) {
  sendfrom(asker, "copyplayer");
  sendfrom(other, "options toggle chat channel");
  std::vector<std::string> gone;
  bool answered = false;
  for (int turn = 0; turn < 20 && !answered; ++turn) {
    ::eventturn(100);
    for (const std::string& text : taketexts()) {
      gone.push_back(text);
      answered = answered || text == "status Chat channel has been disabled.";
    }
  }
  ASSERT_TRUE(answered);
  EXPECT_EQ(std::count(gone.begin(), gone.end(), "copymenu"), 0) << "the other's reply waited for the whole list";
  EXPECT_LT(std::count_if(gone.begin(), gone.end(), [](const std::string& t) { return t.rfind("addcopy ", 0) == 0; }),
            10);
  // The list itself comes whole and in order, closed last.
  for (int turn = 0; turn < 400 && (gone.empty() || gone.back() != "copymenu"); ++turn) {
    ::eventturn(100);
    for (std::string& text : taketexts()) gone.push_back(std::move(text));
  }
  std::vector<std::string> list;
  for (const std::string& text : gone)
    if (text.rfind("addcopy ", 0) == 0 || text == "copymenu") list.push_back(text);
  ASSERT_EQ(list.size(), 51u);
  EXPECT_EQ(list.front(), "addcopy asker");
  EXPECT_EQ(list.back(), "copymenu");
}

// A flood from one sender: its share of datagrams runs, the rest is dropped unread, the
// sender is shut out for a while, and another sender is still heard.
TEST_F(eventturn, asendersfloodiscuttoitsshare) {
  constexpr int flood = 400;
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < flood; ++k) senddatagram("connecting");
  int taken = 0;
  for (int turn = 0, quiet = 0; turn < 2000 && quiet < 3; ++turn) {
    if (const size_t ran = ::eventturn(20).size(); ran > 0) {
      taken += int(ran);
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(taken, int(sharesize));
  EXPECT_LE(taken, int(sharesize + sharerate * seconds) + 1) << "over " << seconds << " s";
  EXPECT_LT(taken, flood);
  // Shut out for a while: what it sends now never reaches the loop.
  const long dropped = droppedovershare();
  for (int k = 0; k < 50; ++k) senddatagram("connecting");
  EXPECT_EQ(seen(), std::vector<std::string>{});
  EXPECT_EQ(droppedovershare(), dropped);
  // Let in again once its time is over (bounded).
  bool heard = false;
  for (int tries = 0; tries < 40 && !heard; ++tries) {
    ::usleep(useconds_t(shutoutms) * 100);
    senddatagram("connecting");
    heard = !seen().empty();
  }
  EXPECT_TRUE(heard) << "the flooder is never heard again";
  int32_t id = 0;
  const int stranger = receiver(id);
  ASSERT_GE(stranger, 0);
  ASSERT_EQ(::sendto(stranger, "connecting", 10, 0, reinterpret_cast<sockaddr*>(&server), sizeof server), 10);
  EXPECT_EQ(seen(), (std::vector<std::string>{"connecting"}));
  ::close(stranger);
}

// Senders take turns: a burst from one waits behind another's one datagram.
TEST_F(eventturn, aburstfromonesenderwaitsbehindtheothers) {
  int32_t first = 0, second = 0;
  const int burst = receiver(first), other = receiver(second);
  ASSERT_GE(burst, 0);
  ASSERT_GE(other, 0);
  for (int k = 0; k < 20; ++k)
    ASSERT_EQ(::sendto(burst, "connecting", 10, 0, reinterpret_cast<sockaddr*>(&server), sizeof server), 10);
  ASSERT_EQ(::sendto(other, "connecting", 10, 0, reinterpret_cast<sockaddr*>(&server), sizeof server), 10);
  ::usleep(20000);  // every datagram in the socket before the first turn
  ::eventturn(100);
  ::eventturn(100);
  const int otherport = ntohs(clients[second].address.sin_port);
  const std::vector<sentmessage> gone = take();
  EXPECT_TRUE(std::any_of(gone.begin(), gone.end(), [&](const sentmessage& m) {
    return m.port == otherport && m.text == "connected";
  })) << "the other sender waited for the whole burst";
  ::close(burst);
  ::close(other);
}

// A crowd of senders not signed in, read before a player's command, waits behind it: the
// player's command runs first in the turn, then theirs, each once.
TEST_F(eventturn, aplayerscommandrunsbeforethestrangersreadbeforeit) {
  int32_t id = 0;
  const int own = receiver(id);
  ASSERT_GE(own, 0);
  player& p = players.append();
  p.name = "walker";
  p.id = id;
  p.pingtimer = 15000;
  p.pingtimer2 = now();
  std::vector<int> strangers;
  for (int k = 0; k < 20; ++k) {
    int32_t stranger = 0;
    strangers.push_back(receiver(stranger));
    ASSERT_GE(strangers.back(), 0);
    ASSERT_EQ(::sendto(strangers.back(), "connecting", 10, 0, reinterpret_cast<sockaddr*>(&server), sizeof server), 10);
  }
  ASSERT_EQ(::sendto(own, "ping", 4, 0, reinterpret_cast<sockaddr*>(&server), sizeof server), 4);
  ::usleep(20000);  // every datagram in the socket before the turn
  const std::vector<std::string> got = seen();
  ASSERT_EQ(got.size(), 21u);
  EXPECT_EQ(got.front(), "ping");
  EXPECT_EQ(std::count(got.begin(), got.end(), "connecting"), 20);
  for (int fd : strangers) ::close(fd);
  ::close(own);
}
