/*
 * Words the state of speech and sound as one line each, testing the reasons for silence before
 * naming what works.
 */
#include "startlines.h"

std::string speechline(const std::string& engine, bool silenced, const std::string& note) {
  if (silenced) return "speech: none (ZEPHRIN_SPEECH=none)";
  if (!note.empty() && engine != "none") return "speech: " + engine + " (" + note + ")";
  // A note gets this far only when the engine is "none"; it then gives the reason in place of the
  // general text below.
  if (!note.empty()) return "speech: none (" + note + "), so nothing will be spoken";
  if (engine == "none" || engine.empty())
    return "speech: none works: neither speech-dispatcher nor espeak-ng could be started, so nothing will be "
           "spoken";
  return "speech: " + engine;
}

std::string soundline(const soundoutput& s) {
  if (!s.wanted) return "sound: none (--silent)";
  if (!s.opened) return "sound: no sound device could be opened, so nothing will be heard (see soundlog.log)";
  return "sound: " + s.device + ", reverb " + (s.reverb ? "on" : "off") + ", HRTF " + (s.hrtf ? "on" : "off");
}
