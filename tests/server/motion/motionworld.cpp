/*
 * Runs ship motion without real time, network or chance: pass() steps the clock and calls
 * shipmove(), draws come from a script, and one recorder catches what is sent. A ship must be
 * added before its players, since they take its name as their area. Sent messages move from the
 * recorder into pending_, which take() empties whole and textsto() for one port.
 */
#include "motionworld.h"

#include <arpa/inet.h>

#include "protocol.h"
#include "recordingsender.h"
#include "world.h"

namespace {
recordingsender recorder;
}  // namespace

std::ostream& operator<<(std::ostream& out, const motionworld::sent& m) {
  return out << m.port << ":\"" << m.text << "\"";
}

void motionworld::SetUp() {
  usesender(&recorder);
  reset();
  tick.clock = 1000000;
  tick.draw = draws.source();
}

void motionworld::reset() {
  initworld();
  draws.script({});
  clients.clear();
  // Drops what waits in the recorder and in pending_, so one row's messages are not heard in the
  // next. The clock is not set back.
  take();
}

void motionworld::TearDown() { usesender(nullptr); }

int32_t motionworld::addship(const std::string& name, int64_t secx, int64_t secy, int64_t secz) {
  ship& s = ships.append();
  s.name = name;
  s.hull = s.maxhull = 100;
  s.fusionrunning = 1;
  s.movetimer = 200;
  // Counts the interval from now: with 50 ms passes, 200 ms is first exceeded on the fifth.
  s.movetimer2 = tick.clock;
  s.acctimer = 0;
  s.frequency = 44200;
  s.secx = secx;
  s.secy = secy;
  s.secz = secz;
  return int32_t(ships.size());
}

int32_t motionworld::aboard(int32_t shipindex, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  player& p = players.append();
  p.name = "crew" + std::to_string(port);
  p.id = clientfor(a);
  p.curship = shipindex;
  p.area = ships[shipindex].name;
  return int32_t(players.size());
}

int32_t motionworld::crewonly(int32_t shipindex, int port) {
  const int32_t p = aboard(shipindex, port);
  players[p].area.clear();
  return p;
}

int32_t motionworld::visitor(int32_t shipindex, int port) {
  const int32_t p = aboard(shipindex, port);
  players[p].curship = 0;
  return p;
}

void motionworld::pass(int64_t step) {
  tick.clock += step;
  shipmove(tick);
}

void motionworld::passes(int count, int64_t step) {
  for (int i = 0; i < count; ++i) pass(step);
}

void motionworld::collect() {
  for (auto& d : recorder.take()) pending_.push_back({d.port(), d.text});
}

std::vector<motionworld::sent> motionworld::take() {
  collect();
  return std::exchange(pending_, {});
}

std::vector<std::string> motionworld::textsto(int port) {
  collect();
  std::vector<std::string> texts;
  std::vector<sent> rest;
  for (auto& m : pending_) {
    if (m.port == port) texts.push_back(m.text);
    else rest.push_back(m);
  }
  // Other ports' messages stay in their order for a later call.
  pending_ = std::move(rest);
  return texts;
}
