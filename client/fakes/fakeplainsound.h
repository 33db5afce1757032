// Plain sounds for tests: slots with their state, answered by the fake clock (a slot that was
// played sounds for its length, set per path or the default; a looped one until stopped), and
// a record of every call.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "clock.h"
#include "plainsound.h"

class fakeplainsounds : public plainsounds {
 public:
  explicit fakeplainsounds(clocksource& clock) : clock_(clock) {}

  struct slot {
    std::string path;
    bool loaded = false;
    bool stream = false;
    bool looping = false;
    bool playing = false;
    int64_t started = 0;
    int plays = 0;
    int volume = 100;
    int frequency = 44100;
  };

  // Script.
  std::map<std::string, int64_t> lengths;  // ms by path
  int64_t defaultlength = 1000;
  std::set<std::string> missing;  // paths that do not load
  // When set, a path loads only when the file exists, and plays for the file's length unless
  // a length is scripted.
  bool checkfiles = false;
  int64_t lengthof(const std::string& path);

  // What happened.
  std::vector<std::string> calls;  // "load 0 sounds/menu.ogg stream", "play 1", "loop 0", ...
  const slot* find(int slot) const;
  int inits = 0;
  int stopalls = 0;

  bool init() override;
  bool load(int slot, const std::string& path, bool stream) override;
  void play(int slot, bool looping) override;
  void stop(int slot) override;
  bool isplaying(int slot) override;
  void setvolume(int slot, int volume) override;
  void setfrequency(int slot, int hz) override;
  void release(int slot) override;
  bool isloaded(int slot) override;
  void stopall() override;

 private:
  clocksource& clock_;
  std::map<int, slot> slots_;
};
