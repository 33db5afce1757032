// Positional sound: every sound that has a place in the world (footsteps, doors, consoles,
// weapons, enemies, lifts, sound points) goes through this interface, with the room's
// reverberation. The operations keep the names the game's code has always called them by.
//
// Handles are unsigned, counted up from 1 and never given out twice; 0 means no sound. A file
// that cannot be loaded (missing, not Ogg Vorbis, or a refused path) still gives a handle, one
// that plays nothing, so callers never check results. Positions are in map units: x across a
// deck, y up and down, z the deck.
#pragma once
#include <string>

#include "environment.h"

class freesl {
 public:
  virtual ~freesl() = default;

  // Called once at start-up, first. Sound system 0 is the default output device (or no output
  // at all when there is no device: sounds then still report playing for their length).
  virtual bool fslInit(int soundsystem) = 0;
  // Called once right after fslInit; the most sounds that may be loaded at a time.
  virtual void fslInitSourceManager(unsigned maxsounds) = 0;

  // Loads an ".ogg" file as a mono positional sound.
  virtual unsigned fslLoadSound(const std::string& path) = 0;
  virtual void fslSoundSetLooping(unsigned sound, bool looping) = 0;
  // Starts the sound from its beginning at its last set position.
  virtual void fslSoundPlay(unsigned sound) = 0;
  virtual void fslSoundStop(unsigned sound) = 0;
  // True while the sound sounds: for its length, or until stopped when it loops.
  virtual bool fslSoundIsPlaying(unsigned sound) = 0;
  virtual void fslSoundSetPosition(unsigned sound, float x, float y, float z) = 0;
  virtual void fslSetListenerPosition(float x, float y, float z) = 0;
  // Releases the sound; its handle is dead from then on (calls with it do nothing).
  virtual void fslFreeSound(unsigned sound, bool removefrommanager) = 0;
  // Silences every positional sound (they stay loaded).
  virtual void fslSoundStopAllSounds() = 0;

  // Reads "env_scripts/<name>.sndshader". A missing or refused script gives a record whose
  // `valid` is false; setting such a record leaves the environment in force unchanged.
  virtual fslenvironment fslLoadListenerEnvironment(const std::string& path) = 0;
  // The reverberation of the record applies to every positional sound from now on.
  virtual void fslSetListenerEnvironment(const fslenvironment* environment) = 0;
  // Applies the changes of the turn.
  virtual void fslUpdate() = 0;
};
