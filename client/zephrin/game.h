// The game loop: the screen the player spends the game in. rungame is declared with the other
// screens (screens.h); it is a base screen's body and never returns. Its parts, one per step
// of a turn and each in its own file, can be driven on their own.
#pragma once
#include <cstdint>

#include "actions.h"
#include "enemies.h"
#include "gamekeys.h"
#include "screens.h"
#include "surroundings.h"

struct clientstate;

// One turn after the frame's events, message and keyboard: the lift, the listener, the enemies,
// the sounds that go with the player, the rooms, the sound points, then the keys.
void gameturn(clientstate& c);
