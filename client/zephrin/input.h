// The keyboard as the screens test it, by DirectInput scan code (keycodes.h): `keypressed`
// reports each press once, `keyheld` is the level at the last examination, `keyboardchar`
// gives the character typed this frame ("" for none, backspacechar for Backspace).
#pragma once
#include <string>

#include "clientstate.h"

// Reads the whole keyboard; once per frame (framestart does it).
void examinekeyboard(clientstate& c);
bool keypressed(clientstate& c, int key);
bool keyheld(clientstate& c, int key);
std::string keyboardchar(clientstate& c);
// Left or right Shift held.
bool shiftheld(clientstate& c);
