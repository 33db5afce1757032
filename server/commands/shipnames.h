// The names a ship may be given, by purchase, by renaming or by the map builder's new
// structure: one rule for all three, since a ship's name is its map file, its published copy
// and the area its crew stands in.
#pragma once
#include <string>

// A name the game keeps for itself: its mission ship ("orion"), its wrecks and pirates
// ("derelict...", "pirated..."), bare numbers, and the form of a shuttle ("<x> shuttle <i>");
// nor is a ship given a name with a blank at either end, which sounds like another.
bool reservedshipname(const std::string& name);

// Is the name in use already: by a ship record (whatever its hull) or a ship file, by a planet
// record or a planet file, or by a file of the web folder that a ship of that name would be
// published over?
bool shipnametaken(const std::string& name);
