// The frame every screen repeats: the window's events, one server message, the keyboard, the
// screen's own key tests, 5 ms of sleep. The title menu and the connect prompts come before
// any connection and skip the server message; the wait for "connected" and a tram ride skip
// the keyboard.
#pragma once
#include <cstdint>

#include "clientstate.h"

enum class framekind {
  full,        // events, one server message, keyboard
  nodispatch,  // events, keyboard
  nokeyboard,  // events, one server message
};

// Takes the window's pending events; a request to close the window ends the program (exit
// code 0) after the shutdown routine. Nothing is sent to the server.
void doevents(clientstate& c);

// The first half of a frame: events, then (by kind) one server message and the keyboard.
void framestart(clientstate& c, framekind kind);
// The close of a frame: 5 ms of sleep.
void frameend(clientstate& c);

// Runs frames until `turn` (the screen's own tests, after framestart) answers false; the
// frame that closes the screen returns without its sleep.
template <class Turn>
void screenloop(clientstate& c, framekind kind, Turn turn) {
  for (;;) {
    framestart(c, kind);
    if (!turn()) return;
    frameend(c);
  }
}

// Waits on the client's clock (the frame's sleeps, the 5 ms before "playerlist"...).
void waitms(clientstate& c, int64_t ms);
