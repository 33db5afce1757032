// The game keys: one row a key, tested in the table's order every turn of the game loop. The
// same rows give the key list (`gamekeylist`, printed by "zephrin --keys").
#pragma once
#include <string>
#include <vector>

struct clientstate;

// Whether a row wants Shift: tested before the key, so that "." and Shift+"." are two rows of
// one key and only the row whose Shift rule holds takes the press.
enum class shiftrule { any, up, down };

struct gamekey {
  int key;  // scan code (keycodes.h); 0: a row that reads held keys itself every turn
  shiftrule shift;
  bool noalt;        // tested after the key: with an Alt key held the press is taken and does nothing
  const char* name;  // the key as the key list names it
  const char* does;  // what it does, for the key list
  void (*act)(clientstate& c);
};

const std::vector<gamekey>& gamekeytable();

// Runs the table once: each row whose key reports a press (or that reads held keys) acts.
void gamekeys(clientstate& c);

// The key list as a Markdown table: key, what it does.
std::string gamekeylist();
