// Typed characters: the key pressed this frame as the character a prompt appends, with the
// Shift layer and the repeat rule.
#pragma once
#include <cstdint>
#include <string>

#include "clock.h"
#include "keys.h"

// The Backspace marker that keyboardchar returns.
constexpr char backspacechar = 14;

class typist {
 public:
  typist(keyinput& keys, clocksource& clock) : keys_(keys), clock_(clock) {}

  // "" when nothing was typed, one character otherwise (backspacechar for Backspace).
  std::string keyboardchar();

  // The character of the table's first key that reports a press, before Shift and repeat.
  std::string tablechar();

  int repeatflag() const { return repeatflag_; }

 private:
  keyinput& keys_;
  clocksource& clock_;
  std::string lastchar_;
  int repeatflag_ = 0;
  int64_t repeattime_ = 0;
};

// The Shift layer: "/" to "?", "1" to "!", "a" to "A" and so on; other texts unchanged.
std::string shifted(const std::string& c);
