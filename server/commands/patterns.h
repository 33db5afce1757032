// The patterns that split the fields of client commands, compiled once at start-up.
#pragma once
#include "pattern.h"

namespace patterns {
extern commandpattern newsystem, newladder, newcargolift, pm, newsound, newdeck, newairlock, newdoor,
    newwall, newroom, teleport, newship2, place, dest, walk, acc;
}

// Compiles every command pattern (once; a second call does nothing). False if one fails.
bool compilepatterns();
