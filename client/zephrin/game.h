// The game loop: the screen the player spends the game in. rungame is declared with the other
// screens (screens.h); it is a base screen's body and never returns. These are its parts, one
// per step of a turn, so that each can be driven on its own.
#pragma once
#include <cstdint>

#include "screens.h"

struct clientstate;

// One turn after the frame's events, message and keyboard: the lift, the listener, the enemies,
// the sounds that go with the player, the rooms, the sound points, then the keys.
void gameturn(clientstate& c);

void liftturn(clientstate& c);        // a cargo-lift ride, one deck per 500 ms
void enemiesturn(clientstate& c);     // load, place, chase and fight
void closefight(clientstate& c, int64_t n);  // enemy n stands on the player
void roomsturn(clientstate& c);       // enter the room the player stands in
void soundpointsturn(clientstate& c); // sound points within 10 units play, from 11 they stop
void gamekeys(clientstate& c);        // the key table

void builddecklist(clientstate& c);   // key D: what is on the player's deck
void action(clientstate& c);          // Enter: trams, lifts, shipyards and doors where the player stands
