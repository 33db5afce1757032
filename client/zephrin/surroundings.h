// The rooms the player walks into and the sound points around them.
#pragma once

struct clientstate;

void roomsturn(clientstate& c);        // enter the room the player stands in
void soundpointsturn(clientstate& c);  // sound points within 10 units play, from 11 they stop
