// The simulation beside the walkers: ships, planets and asteroids written into the load world
// so that every step of the supervisor's pass has work while the walkers are measured.
#pragma once
#include <filesystem>

struct simulation {
  int ships = 0;    // all ships, the kinds below included
  int flying = 0;   // under autopilot towards a sector far away, crossing sectors on the way
  int enemies = 0;  // NPC ships with a weapons console that locks onto the player ships
  int planets = 0;
  int asteroids = 0;
  int owners = 1;  // walkers that own the player ships, in turn
  bool any() const { return ships > 0 || planets > 0 || asteroids > 0; }
};

// The standard mix: 1,000 ships, a tenth of them flying and a tenth enemies, 200 planets and
// 1,000 asteroids.
simulation standardsimulation();

// Writes the simulation into the world folder `root` (its "ships" and "planets" folders
// exist). False when a file could not be written.
bool writesimulation(const std::filesystem::path& root, const simulation& sim);

// What the ship files say about the simulation's ships (their names start "sim").
struct simstate {
  long flying = 0;    // under autopilot, not NPC
  long moving = 0;    // of those, with speed above 0
  long sectors = 0;   // sector coordinates the flying ships hold, summed (x + y)
  long shielded = 0;  // player ships with shields
  long shields = 0;   // their shields summed, in thousands
  long hulls = 0;     // player ships' hull summed, in thousands
  long enemies = 0;   // NPC ships
  long ships = 0;     // files read
};
simstate readsimulation(const std::filesystem::path& root);
