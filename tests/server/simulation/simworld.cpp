#include "simworld.h"

#include <filesystem>

#include "sender.h"
#include "world.h"

void simworld::SetUp() {
  runtimeworld::SetUp();
  draws_.clear();
}

long simworld::onlineplayer(int port, const std::string& name) {
  player& p = players.append();
  p.name = name;
  p.id = clientat(port);
  p.health = 500;
  p.maxhealth = 500;
  p.idaltimer = 1900000;
  p.rank = "cadet";
  return players.size();
}

void simworld::script(std::vector<int64_t> draws) { draws_.assign(draws.begin(), draws.end()); }

tickcontext simworld::at(int64_t clock) {
  tickcontext tick;
  tick.clock = clock;
  tick.draw = [this](int64_t low, int64_t high) {
    if (draws_.empty()) {
      ADD_FAILURE() << "an unscripted draw from " << low << " to " << high;
      return low;
    }
    int64_t next = draws_.front();
    draws_.pop_front();
    return next;
  };
  return tick;
}

bool simworld::exists(const std::string& path) { return std::filesystem::exists(path); }
