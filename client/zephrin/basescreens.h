// Base screens and the end of the program.
//
// The screens form a stack: a screen entered from a key test or from the dispatcher runs
// inside the frame of the screen beneath it and returns to it when it closes. The title menu,
// the account menu, the player menu and the game loop are base screens: entering one ends
// every screen open beneath it (none of them runs again), so the stack never deepens by
// returning to them. Both ends unwind the stack; nothing below them may swallow the unwinding,
// so screens never catch (...).
#pragma once
#include "clientstate.h"

// Thrown to unwind the stack down to the base-screen runner.
struct basescreenentry {
  basescreen screen;
};
// Thrown to unwind the whole stack and end the program with `code`.
struct programend {
  int code;
};

// Ends every open screen and runs `screen` from the bottom of the stack. Never returns.
[[noreturn]] void enterbasescreen(clientstate& c, basescreen screen);
// Ends every open screen and the program (after the shutdown routine). Never returns.
[[noreturn]] void endprogram(clientstate& c, int code);

// Runs base screens from `first` on, each entry replacing the one before, until the program
// ends; returns the exit code. A base screen's body runs frames until it enters another base
// screen or ends the program; one that returned all the same would be entered afresh.
int runbasescreens(clientstate& c, basescreen first);
