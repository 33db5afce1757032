// The scripted players' messages: a random command of a random family (chat, walking, doors,
// the helm, console functions, boarding and docking, cargo, staff commands, accounts), well
// formed or not, or plain garbage.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "soakworld.h"

std::string randomcommand(std::mt19937_64& random, const std::vector<soakplayer>& everyone);
// What `me` sends in one turn: mostly one random command, sometimes a short script (a walk
// to a console of its ship, "action", and some of the console's functions).
std::vector<std::string> randomcommands(std::mt19937_64& random, const std::vector<soakplayer>& everyone,
                                        const soakplayer& me);
