/*
 * Keeps a table of slots by number and answers from it and the clock, without any audio output.
 * Loading replaces a slot, playing stamps its start time, and asking whether it plays compares the
 * time since then with the length for its path. Calls that change a slot on request also go into a
 * text log; the queries are not logged.
 */
#include "fakeplainsound.h"

#include "assetpath.h"
#include "lines.h"
#include "numbers.h"
#include "oggsound.h"

int64_t fakeplainsounds::lengthof(const std::string& path) {
  if (auto it = lengths.find(path); it != lengths.end()) return it->second;
  pcmsound pcm;
  // A decoded length is stored as if it had been scripted, so a file is decoded once; a failed
  // decode is not stored and is tried again next time.
  if (checkfiles && decodeogg(path, false, pcm)) return lengths[path] = pcm.lengthms();
  return defaultlength;
}

const fakeplainsounds::slot* fakeplainsounds::find(int n) const {
  auto it = slots_.find(n);
  return it == slots_.end() ? nullptr : &it->second;
}

bool fakeplainsounds::init() {
  ++inits;
  calls.push_back("init");
  return true;
}

bool fakeplainsounds::load(int n, const std::string& path, bool stream) {
  calls.push_back("load " + inttext(n) + " " + path + (stream || n == 0 ? " stream" : ""));
  slot s;
  s.path = path;
  // Slot 0 counts as streamed whatever the caller passes.
  s.stream = stream || n == 0;
  s.loaded = issafeassetpath(path) && !missing.count(path) && (!checkfiles || fileexists(path));
  // Stored even when loading fails, so find() shows the attempt; a reload also resets plays,
  // volume and frequency.
  slots_[n] = s;
  return s.loaded;
}

void fakeplainsounds::play(int n, bool looping) {
  calls.push_back((looping ? "loop " : "play ") + inttext(n));
  auto it = slots_.find(n);
  if (it == slots_.end() || !it->second.loaded) return;
  slot& s = it->second;
  s.looping = looping;
  s.playing = true;
  s.started = clock_.now();
  ++s.plays;
}

void fakeplainsounds::stop(int n) {
  calls.push_back("stop " + inttext(n));
  if (auto it = slots_.find(n); it != slots_.end()) it->second.playing = false;
}

bool fakeplainsounds::isplaying(int n) {
  auto it = slots_.find(n);
  if (it == slots_.end() || !it->second.playing) return false;
  slot& s = it->second;
  if (s.looping) return true;
  // A length of 1000 started at 5000 still plays at 5999 and has ended at 6000. The end is noted
  // only when asked here, so until then find() shows the slot as playing.
  if (clock_.now() - s.started < lengthof(s.path)) return true;
  s.playing = false;
  return false;
}

void fakeplainsounds::setvolume(int n, int volume) {
  // The log keeps the volume as asked, the slot a clamped one: 130 is logged as 130 and stored as
  // 100.
  calls.push_back("volume " + inttext(n) + " " + inttext(volume));
  if (auto it = slots_.find(n); it != slots_.end()) it->second.volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
}

void fakeplainsounds::setfrequency(int n, int hz) {
  calls.push_back("frequency " + inttext(n) + " " + inttext(hz));
  if (auto it = slots_.find(n); it != slots_.end()) it->second.frequency = hz;
}

void fakeplainsounds::release(int n) {
  calls.push_back("release " + inttext(n));
  slots_.erase(n);
}

bool fakeplainsounds::isloaded(int n) {
  auto it = slots_.find(n);
  return it != slots_.end() && it->second.loaded;
}

void fakeplainsounds::stopall() {
  ++stopalls;
  calls.push_back("stopall");
  for (auto& [n, s] : slots_) s.playing = false;
}
