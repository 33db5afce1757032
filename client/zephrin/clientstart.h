// The client's start-up, in its order, and its end.
#pragma once
#include <string>

#include "clientstate.h"

// Prepares the state, starts the positional sound library, the screen reader, the keyboard,
// the network layer, plain sound playback and the window, loads the sounds and runs the title
// menu. Returns only when the program ends: the exit code.
int clientstart(clientstate& c);

// Sets the client's start values (timer pairs from now, the ambience volume, no room
// ambience, empty lists and model tables).
void startstate(clientstate& c);

// Releases the sounds, the keyboard, the window, the connection and the screen reader.
void shutdownclient(clientstate& c);

extern const char* const networkdowntext;

// The one line of a client that has no display to open its window on, `why` being the window
// system's words (or "DISPLAY is not set").
std::string nodisplayline(const std::string& why);
// Says it on the terminal and in the client's log.
void saynodisplay(const clientstate& c, const std::string& why);
