// One event-loop turn over a real socket on 127.0.0.1: one datagram per turn, a 999-character
// text taken whole, a datagram of 1000 bytes dropped whole.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "eventloop.h"
#include "protocol.h"
#include "commandworld.h"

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
      const std::optional<std::string> taken = ::eventturn(100);
      if (!taken) {
        ++quiet;
        continue;
      }
      quiet = 0;
      got.push_back(*taken);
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
