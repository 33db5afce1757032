// A generated world for the soak: ships with decks, consoles, systems, docks, airlocks and
// cargo bays (some of them enemies, some docked at a station), planets with landing areas,
// asteroids and star systems, written to the temporary working folder as the server keeps
// them and loaded back from there; and the scripted players, each an account and a character
// online, bound to its own client address (10.0.0.x).
#pragma once
#include <netinet/in.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// One scripted player: where it sends from and what it is called.
struct soakplayer {
  sockaddr_in address{};
  std::string account;
  std::string character;
  bool admin = false;    // holds "administration staff"
  bool builder = false;  // holds "builder staff"
};

// The every-function list a generated console may offer from.
const std::vector<std::string>& soakfunctions();

// Fills the tables and the working folder. `players` scripted players, drawn from `random`.
std::vector<soakplayer> generateworld(std::mt19937_64& random, int players);

// Brings the player back online when no record is bound to its client any more (it was
// logged out, booted or its record deleted), as a login would: a new record from its file,
// at a ship of the world.
void keeponline(const soakplayer& who, std::mt19937_64& random);
