// The sounds loaded at start-up: the positional ones every screen shares and the numbered
// plain slots.
#pragma once
#include "clientstate.h"

// pasound, the footsteps, the explosions, the cargo lift's three sounds and the bump
// (probesound comes later, after the window is open).
void loadpositionalsounds(clientstate& c);
// Every plain slot from its file (slot 0, the menu music, streamed).
void loadplainslots(clientstate& c);
// probesound, looping.
void loadprobesound(clientstate& c);
// Releases every positional sound the client holds and every plain slot.
void releaseallsounds(clientstate& c);
