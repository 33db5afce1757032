// Where the keyboard state comes from: once per frame the whole keyboard is read as 256
// down flags by scan code. A key that went down and up again since the last reading reads as
// down this once, so a quick tap between two frames is never lost.
#pragma once
#include <array>
#include <cstdint>

#include "keycodes.h"

using keyboardstate = std::array<uint8_t, keycount>;  // 1 down, 0 up

class keysource {
 public:
  virtual ~keysource() = default;
  // Fills `down`. False when the keyboard cannot be read (the window lost it).
  virtual bool readkeys(keyboardstate& down) = 0;
};
