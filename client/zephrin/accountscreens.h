// The account menu, the login and new-account prompts, the player menu of an account and the
// new-character prompts. runaccountmenu, runplayermenu and asknewplayer are declared with the
// other screens (screens.h); the account and player menus are base screens.
#pragma once
#include "screens.h"

struct clientstate;

void asklogin(clientstate& c);
void asknewaccount(clientstate& c);

// Item speakers: clamp `menupos` into the menu and speak the item under it.
void sayaccountitem(clientstate& c);
void sayplayeritem(clientstate& c);
