/*
 * Builds the simulation tests' world, empties the draw script before each test and hands out
 * contexts that draw from it.
 */
#include "simworld.h"

#include <filesystem>

#include "sender.h"
#include "world.h"

void simworld::SetUp() {
  runtimeworld::SetUp();
  draws_.script({});
}

long simworld::onlineplayer(int port, const std::string& name) {
  player& p = players.append();
  p.name = name;
  p.id = clientat(port);
  p.health = 500;
  p.maxhealth = 500;
  p.idaltimer = 1900000;
  p.rank = "cadet";
  // Tables count from 1, so the size is the new record's index.
  return players.size();
}

tickcontext simworld::at(int64_t clock) {
  tickcontext tick;
  tick.clock = clock;
  tick.draw = draws_.source();
  return tick;
}

bool simworld::exists(const std::string& path) { return std::filesystem::exists(path); }
