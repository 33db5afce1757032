// Moving through the area's model: one walking step with its collisions, footstep and report;
// the doors the server opens and closes; the tram ride; the entry into a room with its
// footsteps, background loop and reverberation. opendoor and closedoor are declared with the
// other screens (screens.h).
#pragma once
#include <cstdint>
#include <string>

#include "screens.h"

struct clientstate;

// direction: "up", "down", "right" or "left".
void walkstep(clientstate& c, const std::string& direction);

// Rides a tram from the player's station to the station at x, y, z. Returns on arrival.
void ridetram(clientstate& c, int64_t x, int64_t y, int64_t z);

// The player stands in room n, which is not the current one.
void enterroom(clientstate& c, int64_t n);

// Is the player inside room n (both corners included, on its deck)?
bool insideroom(const clientstate& c, int64_t n);
