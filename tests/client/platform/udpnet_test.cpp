// The connection against a small peer on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "lines.h"
#include "soundfolder.h"
#include "udpnet.h"

namespace {

// A UDP socket bound to 127.0.0.1 on a free port.
struct udppeer {
  int fd = -1;
  int port = 0;
  udppeer() {
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~udppeer() { close(fd); }
  // Waits (at most ten seconds: a loaded machine) for one datagram.
  bool receive(std::string& text, sockaddr_in* from = nullptr) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10000) != 1) return false;
    char buf[2048];
    sockaddr_in src{};
    socklen_t len = sizeof src;
    ssize_t n = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&src), &len);
    if (n < 0) return false;
    text.assign(buf, size_t(n));
    if (from) *from = src;
    return true;
  }
  void sendto(const std::string& text, int toport) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(toport));
    ::sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
};

// Polls the client's socket until a datagram comes (at most ten seconds of tries).
bool receivewithin(udpnet& net, std::string& text) {
  for (int i = 0; i < 2000; ++i) {
    if (net.receive(text)) return true;
    usleep(5000);
  }
  return false;
}

TEST(udpnet, messages_go_to_the_server_and_only_the_servers_answers_come_back) {
  udppeer server, stranger;
  udpnet net;
  EXPECT_FALSE(net.send("connecting"));
  ASSERT_TRUE(net.open("127.0.0.1", server.port));
  ASSERT_TRUE(net.isopen());
  std::string got;
  EXPECT_FALSE(net.receive(got));  // nothing waiting: no wait either
  ASSERT_TRUE(net.send("connecting"));
  sockaddr_in client{};
  ASSERT_TRUE(server.receive(got, &client));
  EXPECT_EQ(got, "connecting");
  EXPECT_EQ(ntohs(client.sin_port), net.localport());
  // A stranger's datagram to the client's port is dropped; the server's arrives.
  stranger.sendto("status you have been hacked", net.localport());
  server.sendto("connected", net.localport());
  ASSERT_TRUE(receivewithin(net, got));
  EXPECT_EQ(got, "connected");
  usleep(20000);
  EXPECT_FALSE(net.receive(got));
  // A message is at most 999 characters.
  ASSERT_TRUE(net.send(std::string(1200, 'a')));
  ASSERT_TRUE(server.receive(got));
  EXPECT_EQ(got.size(), 999u);
  net.close();
  EXPECT_FALSE(net.isopen());
  EXPECT_FALSE(net.send("x"));
}

TEST(udpnet, a_refused_port_or_a_bad_port_gives_no_message_and_no_crash) {
  udpnet net;
  EXPECT_FALSE(net.open("127.0.0.1", -1));
  EXPECT_FALSE(net.open("127.0.0.1", 70000));
  EXPECT_FALSE(net.open("", 1234));
  EXPECT_FALSE(net.isopen());
  int freeport;
  {
    udppeer gone;
    freeport = gone.port;
  }
  ASSERT_TRUE(net.open("127.0.0.1", freeport));
  EXPECT_TRUE(net.send("connecting"));
  usleep(20000);
  std::string got;
  EXPECT_FALSE(net.receive(got));  // the refusal is not a message
  EXPECT_TRUE(net.send("connecting"));
}

// The client takes one message a frame; a long run from the server (5,000 messages paced a
// millisecond apart, as the server paces its lists) arrives whole, in order, although the
// client reads it far more slowly than it comes.
TEST(udpnet, a_burst_of_5000_messages_read_one_a_frame_arrives_whole) {
  udppeer server;
  udpnet net;
  ASSERT_TRUE(net.open("127.0.0.1", server.port));
  EXPECT_GE(net.receivebuffer(), 1 << 20) << "a receive buffer of a few MiB, where the system allows it";
  ASSERT_TRUE(net.send("connecting"));
  std::string got;
  sockaddr_in client{};
  ASSERT_TRUE(server.receive(got, &client));
  const int total = 5000;
  std::thread sender([&] {
    for (int i = 1; i <= total; ++i) {
      server.sendto("status message number " + std::to_string(i), ntohs(client.sin_port));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  int received = 0;
  bool inorder = true;
  // One message a frame and 5 ms of sleep, as the client runs, from before the first datagram
  // on; bounded in time, not in frames, as a loaded machine may start the sender late.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (received < total && std::chrono::steady_clock::now() < deadline) {
    if (net.receive(got)) {
      ++received;
      inorder = inorder && got == "status message number " + std::to_string(received);
    }
    usleep(5000);
  }
  sender.join();
  EXPECT_EQ(received, total);
  EXPECT_TRUE(inorder);
}

}  // namespace
