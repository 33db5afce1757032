/*
 * Answers key and typing questions from the client's keys and typing objects; without them no key
 * is down and no character arrives.
 */
#include "input.h"

void examinekeyboard(clientstate& c) {
  if (c.keys) c.keys->examine();
}

bool keypressed(clientstate& c, int key) { return c.keys && c.keys->keypressed(key) != 0; }

bool keyheld(clientstate& c, int key) { return c.keys && c.keys->keyheld(key); }

std::string keyboardchar(clientstate& c) { return c.typing ? c.typing->keyboardchar() : std::string(); }

bool shiftheld(clientstate& c) { return keyheld(c, key_leftshift) || keyheld(c, key_rightshift); }
