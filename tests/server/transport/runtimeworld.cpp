/*
 * Gives each test an empty client list and a sender that keeps messages instead of sending them.
 * One recorder serves the whole program: SetUp empties it and puts it in use, and take hands over
 * what it holds. Sockets, players and accounts all get their client through clientfor, so using a
 * port twice leads to the same record.
 */
#include "runtimeworld.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "incoming.h"
#include "protocol.h"
#include "recordingsender.h"
#include "world.h"

namespace {
recordingsender recorder;
}  // namespace

std::ostream& operator<<(std::ostream& out, const sentmessage& m) { return out << m.port << ":\"" << m.text << "\""; }

void runtimeworld::SetUp() {
  tempworld::SetUp();
  clients.clear();
  clearpaced();
  clearincoming();
  // The recorder outlives each test, so messages left by the one before are thrown away here.
  recorder.take();
  usesender(&recorder);
}

void runtimeworld::TearDown() {
  usesender(nullptr);
  tempworld::TearDown();
}

std::vector<sentmessage> runtimeworld::take() {
  std::vector<sentmessage> sent;
  for (const auto& d : recorder.take()) sent.push_back({d.port(), d.text});
  return sent;
}

std::vector<std::string> runtimeworld::taketexts() {
  std::vector<std::string> texts;
  for (auto& m : take()) texts.push_back(m.text);
  return texts;
}

sockaddr_in runtimeworld::addressof(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  return a;
}

int32_t runtimeworld::clientat(int port) { return clientfor(addressof(port)); }

int runtimeworld::receiver(int32_t& client) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  // Port 0 lets the kernel pick a free port; getsockname then reads it back, since clientfor needs
  // the real one.
  sockaddr_in a = addressof(0);
  socklen_t length = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
    ::close(fd);
    return -1;
  }
  client = clientfor(a);
  return fd;
}

long runtimeworld::onlineplayer(int port, const std::string& name) {
  player& p = players.append();
  p.name = name;
  p.id = clientat(port);
  p.pingtimer = 15000;
  // Alive and not idle, so that a supervisor pass's player tick keeps the player online.
  p.health = 500;
  p.maxhealth = 500;
  p.idaltimer = 1900000;
  p.idaltimer2 = now();
  // Indexes start at 1, so the size after the append is the new player's index.
  return players.size();
}

long runtimeworld::boundaccount(int port, const std::string& name) {
  account& a = accounts.append();
  a.name = name;
  a.id = clientat(port);
  return accounts.size();
}
