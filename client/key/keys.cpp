/*
 * Latches keyboard readings and reports each press once; the latches change only when keypressed
 * tests that key, not in examine.
 */
#include "keys.h"

void keyinput::examine() {
  keyboardstate now{};
  readable_ = source_.readkeys(now);
  // Clears whatever a failed reading left behind.
  if (!readable_) now.fill(0);
  down_ = now;
}

int keyinput::keypressed(int key) {
  if (!valid(key)) return 0;
  bool down = down_[key] != 0;
  if (!down) {
    if (seendown_[key]) {
      seendown_[key] = false;
      fired_[key] = 0;
    }
    return 0;
  }
  seendown_[key] = true;
  if (fired_[key]) return 0;
  fired_[key] = 1;
  return 1;
}

bool keyinput::keyheld(int key) const { return valid(key) && down_[key] != 0; }
