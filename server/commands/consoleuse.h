// The gate of "consoleuse": would "action" offer this function to the player now? The
// player's console counts only on the ship it was opened on.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "command.h"
#include "records.h"

bool consoleoffers(int64_t playerindex, std::string_view function);

// The ship the acting player stands in, when the player's console on it offers `function` now
// (the test of every menu a console function opened); none otherwise.
ship* offeringship(const command& cmd, std::string_view function);

// Every function a console can offer, in the order "consoleuse" tests them (a test that
// takes two names gives both).
std::vector<std::string_view> consolefunctionnames();

// "newcons<x>,<y>,<z>": the console sound at the player's spot.
std::string consolecuetext(const player& p);
// The console sound, to everybody on the player's deck (the player included).
void consolecue(const player& p);

// The owner test: a ship with no owners admits everybody, otherwise its owners.
bool admits(const ship& s, std::string_view name);
// Does the player hold every skill the console asks for (each distinct name once)?
bool hasconsoleskills(const console& c, const player& p);
