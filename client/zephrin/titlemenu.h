// The title menu: "connect to server" and "exit". A base screen; it never returns.
#pragma once
#include "clientstate.h"

// The title menu's body (enter it with enterbasescreen(c, basescreen::title)).
void runmainmenu(clientstate& c);
// Clamps menupos to the title menu (below 0 or above 2: 2; 0: 1) and speaks its item.
void saymainitem(clientstate& c);
