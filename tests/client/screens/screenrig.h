// A client over the fake platform for driving single screens: keys are scripted step by step
// (each step's keys go down on one keyboard reading, with a reading of no keys after it, so
// the same key can come again), server messages wait in the fake connection, and what was
// said, sent and played is read back. The rig works in a fresh folder of its own, which holds
// the sounds/ and env_scripts/ folders the screens list.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "clientrig.h"

struct screenrig : clientrig {
  screenrig();
  ~screenrig();

  std::string oldfolder;

  std::vector<std::string>& sent() { return p->fnet->sent; }
  // Forgets what was said and sent so far.
  void forget();

  // One step of keys: the keys pressed together on one reading; a text step types its
  // characters, one per step.
  using step = std::vector<int>;
  // Scripts the steps from the next keyboard reading on; after the last one the window is
  // asked to close (which ends even a base screen), when `closeafter`.
  void script(const std::vector<step>& steps, bool closeafter = true);
  // The steps that type a text (letters, digits, blank, "." and ",").
  static std::vector<step> typing(const std::string& text);
  // Runs a screen; true when it returned by itself, false when the program's end or a base
  // screen's entry unwound it (the entered base screen is in `entered`).
  bool run(const std::function<void()>& screen);
  std::string entered;

  // Creates a file (and its folders) under the rig's folder.
  void makefile(const std::string& path, const std::string& content = "");
  // Plays the slot's calls recorded by the fake plain sounds ("play 2", ...), in order.
  std::vector<std::string> slotcalls() const;
};

// A run of steps, put together from parts: typed("bo") + steps{{key_enter}}.
using steps = std::vector<screenrig::step>;
steps operator+(steps a, const steps& b);
inline steps typed(const std::string& text) { return screenrig::typing(text); }

// Joins texts with " | " for readable failures.
std::string joined(const std::vector<std::string>& texts);
