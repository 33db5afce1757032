// The keyboard read from SDL2's key events. The window's event pump hands every key event
// here (keydown/keyup with SDL's scancode); a reading gives the keys down now plus the keys
// that went down since the last reading.
#pragma once
#include <functional>

#include "keysource.h"

// The scan code (set 1, extended keys + 128) of an SDL2 scancode; 0 for keys without one.
int scancodefromsdl(int sdlscancode);

class sdlkeys : public keysource {
 public:
  // `pump` takes the window's pending events. A reading calls it unless the window has pumped
  // since the last reading (the frame takes the window's events just before the keyboard).
  void setpump(std::function<void()> pump) { pump_ = std::move(pump); }
  // The window has just taken its events.
  void pumped() { pumped_ = true; }
  void keydown(int sdlscancode);
  void keyup(int sdlscancode);
  // The window lost or regained the keyboard focus. While lost, readings fail.
  void setfocus(bool focused);
  // Every key up (the window lost the keyboard, SDL reset its state).
  void releaseall();

  bool readkeys(keyboardstate& down) override;

 private:
  std::function<void()> pump_;
  keyboardstate down_{};
  keyboardstate tapped_{};
  bool focused_ = true;
  bool pumped_ = false;
};
