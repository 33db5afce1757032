// The staff screens: the builder menu, which adds map objects to the area the builder stands in
// and creates ships, and the administration menu, which reloads the server's tables, teleports,
// destroys and bans. The server opens both (screens.h); each item runs a chain of typed fields
// that ends in one message, or for a console in a fixed run of messages.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "clientstate.h"

// The item speakers: each clamps `menupos` into its menu and speaks the item under it.
void saybuilderitem(clientstate& c);
void sayadminitem(clientstate& c);

// The builder's chains.
void asknewship(clientstate& c);
void asknewroom(clientstate& c);
void asknewwall(clientstate& c);
void asknewdoor(clientstate& c);
void asknewairlock(clientstate& c);
void asknewconsole(clientstate& c);
void asknewdeck(clientstate& c);
void asknewsound(clientstate& c);
void asknewcargolift(clientstate& c);
void asknewladder(clientstate& c);
void asknewsystem(clientstate& c);

// The administration's chains.
void askteleport(clientstate& c);
void askdestroy(clientstate& c);

// ---- the staff field, shared by both menus ----

// How one field of a staff chain sounds: Backspace always speaks the character it removes;
// a typed character is appended unspoken. A slot of noslot plays nothing.
struct stafffield {
  std::string prompt;
  int editsound = noslot;   // Backspace and each typed character
  int entersound = noslot;  // Enter
};

// Speaks the prompt and edits `text` (empty at the start) until Enter (true) or Escape, which
// speaks "canceled" (false). The text holds at most `room` characters.
bool askstafffield(clientstate& c, const stafffield& f, std::string& text, size_t room);

// Asks the fields in order and on the last Enter sends `head` followed by the texts joined by
// `joint`; Escape in any field sends nothing. False when canceled.
bool askstaffchain(clientstate& c, const std::vector<stafffield>& fields, const std::string& head,
                   const std::string& joint);
