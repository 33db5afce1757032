/*
 * Keeps one record per handle and a text log of calls. Calls on a handle are logged before it is
 * looked up, so a test also sees those on unknown or freed handles, which change nothing. Whether
 * a sound still plays is worked out only when asked, from its start time and lengthof.
 */
#include "fakefreesl.h"

#include "assetpath.h"
#include "lines.h"
#include "numbers.h"
#include "oggsound.h"

namespace {
std::string num(float v) { return floattext(v); }
}  // namespace

const fakefreesl::sound* fakefreesl::find(unsigned handle) const {
  auto it = sounds_.find(handle);
  return it == sounds_.end() ? nullptr : &it->second;
}

// Freed records stay in the map, where find still shows them, but count as unknown here.
fakefreesl::sound* fakefreesl::live(unsigned handle) {
  auto it = sounds_.find(handle);
  if (it == sounds_.end() || it->second.freed) return nullptr;
  return &it->second;
}

std::vector<unsigned> fakefreesl::handlesof(const std::string& path) const {
  std::vector<unsigned> out;
  for (const auto& [h, s] : sounds_)
    if (s.path == path) out.push_back(h);
  return out;
}

unsigned fakefreesl::lasthandleof(const std::string& path) const {
  auto all = handlesof(path);
  // 0 can mean never loaded because handles start at 1.
  return all.empty() ? 0 : all.back();
}

int64_t fakefreesl::lengthof(const std::string& path) {
  if (auto it = lengths.find(path); it != lengths.end()) return it->second;
  pcmsound pcm;
  // The decoded length is stored as if scripted, so a file is decoded only once; a failed decode
  // is not remembered and gives the default.
  if (checkfiles && decodeogg(path, true, pcm)) return lengths[path] = pcm.lengthms();
  return defaultlength;
}

bool fakefreesl::fslInit(int soundsystem) {
  ++inits;
  calls.push_back("init " + inttext(soundsystem));
  return true;
}

void fakefreesl::fslInitSourceManager(unsigned max) {
  maxsounds = max;
  calls.push_back("sourcemanager " + inttext(max));
}

unsigned fakefreesl::fslLoadSound(const std::string& path) {
  unsigned h = next_++;
  sound s;
  s.path = path;
  // Decided once, at load: a later change to `missing` does not touch handles already given out.
  s.loads = issafeassetpath(path) && !missing.count(path) && (!checkfiles || fileexists(path));
  sounds_[h] = s;
  calls.push_back("load " + path + " " + inttext(h));
  return h;
}

void fakefreesl::fslSoundSetLooping(unsigned h, bool looping) {
  calls.push_back(std::string(looping ? "loop " : "noloop ") + inttext(h));
  if (sound* s = live(h)) s->looping = looping;
}

void fakefreesl::fslSoundPlay(unsigned h) {
  calls.push_back("play " + inttext(h));
  if (sound* s = live(h)) {
    ++s->plays;
    // A sound that did not load counts the play but stays silent.
    s->playing = s->loads;
    s->started = clock_.now();
  }
}

void fakefreesl::fslSoundStop(unsigned h) {
  calls.push_back("stop " + inttext(h));
  if (sound* s = live(h)) s->playing = false;
}

bool fakefreesl::fslSoundIsPlaying(unsigned h) {
  sound* s = live(h);
  if (!s || !s->playing) return false;
  if (s->looping) return true;
  // Started at 5000 with a length of 1000, it plays at 5999 and is over at 6000.
  if (clock_.now() - s->started < lengthof(s->path)) return true;
  s->playing = false;
  return false;
}

void fakefreesl::fslSoundSetPosition(unsigned h, float x, float y, float z) {
  calls.push_back("position " + inttext(h) + " " + num(x) + " " + num(y) + " " + num(z));
  if (sound* s = live(h)) s->x = x, s->y = y, s->z = z;
}

void fakefreesl::fslSetListenerPosition(float x, float y, float z) { listenerx = x, listenery = y, listenerz = z; }

void fakefreesl::fslFreeSound(unsigned h, bool) {
  calls.push_back("free " + inttext(h));
  if (sound* s = live(h)) {
    s->freed = true;
    s->playing = false;
  }
}

void fakefreesl::fslSoundStopAllSounds() {
  ++stopalls;
  calls.push_back("stopall");
  for (auto& [h, s] : sounds_) s.playing = false;
}

fslenvironment fakefreesl::fslLoadListenerEnvironment(const std::string& path) {
  environmentsloaded.push_back(path);
  calls.push_back("loadenvironment " + path);
  // An unsafe path leaves before `script` is set; a missing one comes back invalid but with its
  // path.
  if (!issafeassetpath(path)) return {};
  fslenvironment env = loadsndshader(path);
  // Without checkfiles a script that is not on disk still loads (as the generic room), unless
  // the test made it missing.
  if (!env.valid && !checkfiles && !missing.count(path)) env.valid = true;
  // Comes after the generic fallback, so `missing` wins even over a script on disk.
  if (missing.count(path)) env = {};
  env.script = path;
  return env;
}

void fakefreesl::fslSetListenerEnvironment(const fslenvironment* env) {
  ++environmentsets;
  calls.push_back("setenvironment");
  // A null or invalid environment is counted, but the one in force stays.
  if (env && env->valid) environment = *env;
}

void fakefreesl::fslUpdate() { ++updates; }
