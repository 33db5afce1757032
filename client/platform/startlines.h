// What the client says once at start, on its terminal and in its log: the speech engine and
// the sound device it uses, or, in one plain line each, that it has none (a player who hears
// nothing learns why from the screen reader reading the terminal).
#pragma once
#include <string>

// `engine`: "speech-dispatcher", "espeak-ng" or "none"; `silenced`: ZEPHRIN_SPEECH=none;
// `note`: why the engine is not the first choice ("speech-dispatcher did not answer").
std::string speechline(const std::string& engine, bool silenced, const std::string& note = "");

struct soundoutput {
  bool wanted = true;   // false with --silent
  bool opened = false;  // a device that is heard
  std::string device;
  bool reverb = false;
  bool hrtf = false;
};
std::string soundline(const soundoutput& s);
