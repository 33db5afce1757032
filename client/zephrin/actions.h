// What the player works where they stand: Enter on trams, cargo lifts, shipyards and doors, the
// lift ride that follows, and the list of what is on the player's deck.
#pragma once

struct clientstate;

void liftturn(clientstate& c);       // a cargo-lift ride, one deck per 500 ms
void builddecklist(clientstate& c);  // key D: what is on the player's deck
void action(clientstate& c);         // Enter: trams, lifts, shipyards and doors where the player stands
