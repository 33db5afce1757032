// The model of the area the player stands in, read from the area's map file, and the player's
// place, read from the player file. loadshipmap and loadplayer themselves are declared with
// the other screens (screens.h); these are their parts.
#pragma once
#include <string>
#include <vector>

#include "screens.h"

struct clientstate;

// Forgets the model of the last area: its rooms, walls, doors, ladders, lifts, trams,
// shipyards and sound points, its enemies and console sounds, with every sound they held.
void resetshipmodel(clientstate& c);
// Empties the model's tables alone, leaving the sounds they name as they are.
void emptyshipmodel(clientstate& c);

// Reads the client layout of a map file into the (emptied) model: the blocks and the single
// keys "enginesound", "probesound" and "cmd".
void readshipmap(clientstate& c, const std::vector<std::string>& lines);

// Loads the console sounds "cmd*.ogg" of `consolesounddir`.
void loadconsolesounds(clientstate& c);

// Takes the player's position and area from the lines of a player file.
void readplayerfile(clientstate& c, const std::vector<std::string>& lines);

// The web server is asked again for missing area files this often.
constexpr int64_t areafilesretry = 3000;
// True while the player file or the map of the area has not arrived.
bool areafilesmissing(const clientstate& c);
// True while they have not arrived, said once: the keys that move the player or work doors
// call it and do nothing while it holds.
bool holdforareafiles(clientstate& c);
// In the game, asks the web server again for the files that have not arrived, in the
// background: a try begins `areafilesretry` ms after the last one ended, and each frame looks
// whether it has ended, never waiting for it. A player file that arrives enters the game
// afresh (as at entry); a map that arrives is loaded.
void fetchmissingareafiles(clientstate& c);
