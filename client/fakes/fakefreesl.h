// Positional sound for tests: records every call, keeps each sound's state, and answers
// fslSoundIsPlaying by the fake clock: a sound that was played sounds for its length (set per
// path, or the default), a looping one until it is stopped.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "clock.h"
#include "freesl.h"

class fakefreesl : public freesl {
 public:
  explicit fakefreesl(clocksource& clock) : clock_(clock) {}

  struct sound {
    std::string path;
    bool loads = true;  // false: a missing file, the handle plays nothing
    bool looping = false;
    bool playing = false;
    int64_t started = 0;
    int plays = 0;
    float x = 0, y = 0, z = 0;
    bool freed = false;
  };

  // Script.
  std::map<std::string, int64_t> lengths;  // ms by path
  int64_t defaultlength = 1000;
  std::set<std::string> missing;  // paths that do not load
  // When set, a path loads only when the file exists (and is not in `missing`), and a sound
  // without a scripted length plays for the length of its file.
  bool checkfiles = false;
  int64_t lengthof(const std::string& path);  // scripted, the file's, or the default

  // What happened.
  std::vector<std::string> calls;  // "load sounds/pa.ogg 1", "play 1", "position 1 3 0 2" ...
  const sound* find(unsigned handle) const;
  std::vector<unsigned> handlesof(const std::string& path) const;  // in load order
  unsigned lasthandleof(const std::string& path) const;            // 0 when never loaded
  float listenerx = 0, listenery = 0, listenerz = 0;
  int inits = 0;
  unsigned maxsounds = 0;
  int updates = 0;
  int stopalls = 0;
  std::vector<std::string> environmentsloaded;  // paths
  fslenvironment environment;                   // the one in force
  int environmentsets = 0;

  bool fslInit(int soundsystem) override;
  void fslInitSourceManager(unsigned maxsounds) override;
  unsigned fslLoadSound(const std::string& path) override;
  void fslSoundSetLooping(unsigned sound, bool looping) override;
  void fslSoundPlay(unsigned sound) override;
  void fslSoundStop(unsigned sound) override;
  bool fslSoundIsPlaying(unsigned sound) override;
  void fslSoundSetPosition(unsigned sound, float x, float y, float z) override;
  void fslSetListenerPosition(float x, float y, float z) override;
  void fslFreeSound(unsigned sound, bool removefrommanager) override;
  void fslSoundStopAllSounds() override;
  fslenvironment fslLoadListenerEnvironment(const std::string& path) override;
  void fslSetListenerEnvironment(const fslenvironment* environment) override;
  void fslUpdate() override;

 private:
  sound* live(unsigned handle);
  clocksource& clock_;
  unsigned next_ = 1;
  std::map<unsigned, sound> sounds_;
};
