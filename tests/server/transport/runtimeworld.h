// A small world for the server's tests: the temporary world, no clients, and every message the
// server sends recorded instead of sent.
#pragma once
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tempworld.h"

struct sentmessage {
  int port;  // the client's UDP port (every test client is on 127.0.0.1)
  std::string text;
  bool operator==(const sentmessage&) const = default;
};
std::ostream& operator<<(std::ostream& out, const sentmessage& m);

class runtimeworld : public tempworld {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Everything sent since the test began (or since the last take), in order.
  static std::vector<sentmessage> take();
  // The texts alone.
  static std::vector<std::string> taketexts();

  // The client record of 127.0.0.1:`port` (made when new).
  static int32_t clientat(int port);
  static sockaddr_in addressof(int port);
  // A non-blocking UDP socket of the test's own on 127.0.0.1 and the client record of its
  // address in `client`; its descriptor, which the test closes, or -1.
  static int receiver(int32_t& client);
  // An online player bound to a new client at `port`; gives the player's index.
  static long onlineplayer(int port, const std::string& name = "tester");
  // An account record bound to the client at `port`; gives its index.
  static long boundaccount(int port, const std::string& name = "someone");
};
