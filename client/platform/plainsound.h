// Plain sounds: the numbered slots (menu music, menu moves, chat, engine, trams, the room's
// background loop...), not placed in the world: they sound at the listener, without
// reverberation, on the same OpenAL context as the positional sounds. A slot holds one file;
// slot 0, and any slot loaded with `stream`, is read from its file while it plays.
#pragma once
#include <string>

class plainsounds {
 public:
  virtual ~plainsounds() = default;

  // Called once at start-up (after the positional sound library).
  virtual bool init() = 0;
  // Loads a file into a slot, releasing what the slot held. False when the file cannot be
  // loaded (a missing file, a refused path): the slot then plays nothing.
  virtual bool load(int slot, const std::string& path, bool stream = false) = 0;
  // Plays the slot from its start, once or looped.
  virtual void play(int slot, bool looping = false) = 0;
  virtual void stop(int slot) = 0;
  // True while the slot sounds: for the file's length, or until stopped when looped.
  virtual bool isplaying(int slot) = 0;
  // 0 (silent) to 100 (full).
  virtual void setvolume(int slot, int volume) = 0;
  // Playback rate in samples per second (the file's own rate plays it as it is).
  virtual void setfrequency(int slot, int hz) = 0;
  virtual void release(int slot) = 0;
  virtual bool isloaded(int slot) = 0;
  virtual void stopall() = 0;
};
