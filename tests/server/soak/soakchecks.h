// What must hold after every pass of the soak, each check giving the faults it found as
// lines of text (none: all is well).
#pragma once
#include <string>
#include <vector>

#include "protocol.h"

// Every index a record holds (players' ship, planet, console, weapon and tractor system;
// ships' mining asteroid and console targets; client bindings) is 0 or names an element, and
// an online player's ship and console indexes name the ship it stands in.
std::vector<std::string> indexfaults();

// Every message of `box` goes to a known client of the soak at a real address, and none is
// longer than the protocol allows.
std::vector<std::string> messagefaults(const outbox& box);

// Every file an autosave writes reads back as what the world holds: each ship in play, each
// online player's file and the asteroid list; and no temporary file is left behind.
std::vector<std::string> savefaults();
