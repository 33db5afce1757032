/*
 * Turns handle-based requests into OpenAL sources that share decoded buffers and one reverb slot.
 * A load finds or decodes the buffer for its path, then takesource() tries to give the sound a
 * source; a sound left without one tries again when it is played. Each record keeps its own
 * looping flag and position, so a source can be taken away and set up afresh later. fslInit must
 * succeed before anything can sound, and the first load calls it if nobody has.
 */
#include "openalfreesl.h"

#include "assetpath.h"

#include <algorithm>

namespace {
// Map units: a step is one unit. Sounds keep their full loudness within a couple of steps and
// fall off with distance beyond, never quite to silence across a deck.
constexpr float referencedistance = 2.0f;
constexpr float maxdistance = 80.0f;
// With the clamped inverse model the gain is 2 / distance here: 1 up to 2 units, 0.2 at 10, and
// 0.025 at 80 and beyond.
constexpr float rollofffactor = 1.0f;
}  // namespace

openalfreesl::openalfreesl(std::shared_ptr<alsystem> al) : al_(std::move(al)) {}

openalfreesl::~openalfreesl() {
  if (!ready_) return;
  // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to
  // a source.
  for (auto& [h, s] : sounds_)
    if (s.source) alDeleteSources(1, &s.source);
  sounds_.clear();
  for (auto& [path, b] : buffers_)
    if (b) alDeleteBuffers(1, &b);
  buffers_.clear();
  if (al_->efx()) {
    if (slot_) al_->alDeleteAuxiliaryEffectSlots(1, &slot_);
    if (effect_) al_->alDeleteEffects(1, &effect_);
  }
}

// OpenAL's error state is shared with the plain sounds' streaming thread: every call that
// reads it holds the system's lock.

bool openalfreesl::fslInit(int) {
  std::lock_guard g(al_->lock());
  if (ready_) return true;
  if (!al_->open()) return false;
  ready_ = true;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alListener3f(AL_POSITION, 0, 0, 0);
  if (al_->efx()) {
    // Clears any older error, so the check below judges only the two generating calls.
    alGetError();
    al_->alGenAuxiliaryEffectSlots(1, &slot_);
    al_->alGenEffects(1, &effect_);
    if (alGetError() != AL_NO_ERROR) {
      // Zero handles switch reverberation off: takesource() then sets no send and
      // applyenvironment() returns early.
      slot_ = effect_ = 0;
    } else {
      if (!standardonly_) al_->alEffecti(effect_, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
      if (!standardonly_ && alGetError() == AL_NO_ERROR) {
        reverbkind_ = "eaxreverb";
      } else {
        // Reading the error above also cleared it, so a refused EAX type does not count against
        // this second attempt.
        al_->alEffecti(effect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        reverbkind_ = alGetError() == AL_NO_ERROR ? "reverb" : "";
      }
      // The slot starts dry: no environment until one is set.
      al_->alAuxiliaryEffectSloti(slot_, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
    }
  }
  return true;
}

// A limit of 0 becomes 1. The limit counts every handle not yet freed, silent ones included.
void openalfreesl::fslInitSourceManager(unsigned maxsounds) { maxsounds_ = maxsounds ? maxsounds : 1; }

ALuint openalfreesl::bufferfor(const std::string& path) {
  if (auto it = buffers_.find(path); it != buffers_.end()) return it->second;
  ALuint b = 0;
  pcmsound pcm;
  // Decoding is done before the lock is taken, so the streaming thread does not wait for it.
  if (decodeogg(path, true, pcm)) {
    std::lock_guard g(al_->lock());
    alGetError();
    alGenBuffers(1, &b);
    if (alGetError() == AL_NO_ERROR) {
      alBufferData(b, AL_FORMAT_MONO16, pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(int16_t)), pcm.rate);
      if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        b = 0;
      }
    } else {
      b = 0;
    }
  }
  // Only decoded files are kept: a missing one costs a failed open when it is loaded again,
  // and is found once it exists.
  if (b) buffers_[path] = b;
  return b;
}

// Gives the sound an OpenAL source: a new one, or, when OpenAL has none left, one taken from
// a sound that is not sounding.
bool openalfreesl::takesource(sound& s) {
  if (s.source) return true;
  if (!s.buffer) return false;
  std::lock_guard g(al_->lock());
  alGetError();
  ALuint src = 0;
  alGenSources(1, &src);
  if (alGetError() != AL_NO_ERROR || !src) {
    src = 0;
    for (auto& [h, other] : sounds_) {
      if (!other.source || &other == &s) continue;
      ALint state = 0;
      alGetSourcei(other.source, AL_SOURCE_STATE, &state);
      // Any source that is not playing may be taken, a loaded but never played one included. Its
      // former owner keeps its buffer and settings and asks for a source again on its next play.
      if (state != AL_PLAYING) {
        src = other.source;
        other.source = 0;
        // OpenAL refuses a new buffer on a playing or paused source, so it is stopped before the
        // buffer is changed below.
        alSourceStop(src);
        break;
      }
    }
    if (!src) return false;
  }
  s.source = src;
  // Everything is set each time, since a taken source still carries the other sound's loop flag,
  // position and buffer.
  alSourcei(src, AL_BUFFER, ALint(s.buffer));
  alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
  alSourcef(src, AL_REFERENCE_DISTANCE, referencedistance);
  alSourcef(src, AL_MAX_DISTANCE, maxdistance);
  alSourcef(src, AL_ROLLOFF_FACTOR, rollofffactor);
  alSourcei(src, AL_LOOPING, s.looping ? AL_TRUE : AL_FALSE);
  alSource3f(src, AL_POSITION, s.x, s.y, s.z);
  if (slot_) alSource3i(src, AL_AUXILIARY_SEND_FILTER, ALint(slot_), 0, AL_FILTER_NULL);
  return true;
}

openalfreesl::sound* openalfreesl::find(unsigned handle) {
  auto it = sounds_.find(handle);
  return it == sounds_.end() ? nullptr : &it->second;
}

// Past the limit the handle stays silent for good, because the buffer is looked up only here: with
// a limit of 2, a third sound plays nothing even after another is freed, though a fresh load then
// works.
unsigned openalfreesl::fslLoadSound(const std::string& path) {
  if (!ready_) fslInit(0);
  unsigned h = nexthandle_++;
  sound s;
  if (ready_ && issafeassetpath(path) && sounds_.size() < maxsounds_) s.buffer = bufferfor(path);
  // takesource() must work on the stored record, not the local copy, or the source it takes would
  // be lost to the map.
  auto& stored = sounds_[h] = s;
  if (stored.buffer) takesource(stored);
  return h;
}

void openalfreesl::fslSoundSetLooping(unsigned h, bool looping) {
  sound* s = find(h);
  if (!s) return;
  s->looping = looping;
  if (s->source) alSourcei(s->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void openalfreesl::fslSoundPlay(unsigned h) {
  sound* s = find(h);
  if (!s || !takesource(*s)) return;
  // Playing a source that already sounds starts it again from the beginning.
  alSourcePlay(s->source);
}

void openalfreesl::fslSoundStop(unsigned h) {
  sound* s = find(h);
  if (s && s->source) alSourceStop(s->source);
}

bool openalfreesl::fslSoundIsPlaying(unsigned h) {
  sound* s = find(h);
  // A sound without a source cannot be sounding, since sources are only taken from sounds that are
  // not playing.
  if (!s || !s->source) return false;
  ALint state = 0;
  alGetSourcei(s->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void openalfreesl::fslSoundSetPosition(unsigned h, float x, float y, float z) {
  sound* s = find(h);
  if (!s) return;
  // Recorded even without a source, so takesource() can apply it later.
  s->x = x, s->y = y, s->z = z;
  if (s->source) alSource3f(s->source, AL_POSITION, x, y, z);
}

void openalfreesl::fslSetListenerPosition(float x, float y, float z) {
  if (ready_) alListener3f(AL_POSITION, x, y, z);
}

void openalfreesl::fslFreeSound(unsigned h, bool) {
  auto it = sounds_.find(h);
  if (it == sounds_.end()) return;
  if (it->second.source) {
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
  }
  // Erasing the record makes room under the limit. The buffer stays in the cache for the next load
  // of the same path.
  sounds_.erase(it);
}

void openalfreesl::fslSoundStopAllSounds() {
  for (auto& [h, s] : sounds_)
    if (s.source) alSourceStop(s.source);
}

fslenvironment openalfreesl::fslLoadListenerEnvironment(const std::string& path) {
  if (!issafeassetpath(path)) return {};
  return loadsndshader(path);
}

void openalfreesl::fslSetListenerEnvironment(const fslenvironment* env) {
  if (!env || !env->valid || !ready_) return;
  applyenvironment(*env);
}

// Writes the clamped record into the one effect object, then attaches it to the slot. A dry record
// only detaches the effect, so its old values stay unused until the next environment overwrites
// them.
void openalfreesl::applyenvironment(const fslenvironment& env) {
  if (!slot_ || !effect_ || reverbkind_.empty()) return;
  if (env.dry) {
    al_->alAuxiliaryEffectSloti(slot_, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
    return;
  }
  const reverbproperties p = clampreverb(env.reverb);
  auto f = [this](ALenum param, float v) { al_->alEffectf(effect_, param, v); };
  if (reverbkind_ == "eaxreverb") {
    f(AL_EAXREVERB_DENSITY, p.density);
    f(AL_EAXREVERB_DIFFUSION, p.diffusion);
    f(AL_EAXREVERB_GAIN, p.gain);
    f(AL_EAXREVERB_GAINHF, p.gainhf);
    f(AL_EAXREVERB_GAINLF, p.gainlf);
    f(AL_EAXREVERB_DECAY_TIME, p.decaytime);
    f(AL_EAXREVERB_DECAY_HFRATIO, p.decayhfratio);
    f(AL_EAXREVERB_DECAY_LFRATIO, p.decaylfratio);
    f(AL_EAXREVERB_REFLECTIONS_GAIN, p.reflectionsgain);
    f(AL_EAXREVERB_REFLECTIONS_DELAY, p.reflectionsdelay);
    al_->alEffectfv(effect_, AL_EAXREVERB_REFLECTIONS_PAN, p.reflectionspan);
    f(AL_EAXREVERB_LATE_REVERB_GAIN, p.latereverbgain);
    f(AL_EAXREVERB_LATE_REVERB_DELAY, p.latereverbdelay);
    al_->alEffectfv(effect_, AL_EAXREVERB_LATE_REVERB_PAN, p.latereverbpan);
    f(AL_EAXREVERB_ECHO_TIME, p.echotime);
    f(AL_EAXREVERB_ECHO_DEPTH, p.echodepth);
    f(AL_EAXREVERB_MODULATION_TIME, p.modulationtime);
    f(AL_EAXREVERB_MODULATION_DEPTH, p.modulationdepth);
    f(AL_EAXREVERB_AIR_ABSORPTION_GAINHF, p.airabsorptiongainhf);
    f(AL_EAXREVERB_HFREFERENCE, p.hfreference);
    f(AL_EAXREVERB_LFREFERENCE, p.lfreference);
    f(AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, p.roomrollofffactor);
    al_->alEffecti(effect_, AL_EAXREVERB_DECAY_HFLIMIT, p.decayhflimit);
  } else {
    // Standard reverb has no low-frequency, pan, echo or modulation parameters, so those fields
    // are dropped. EFX rejects a value out of range, hence the caps.
    f(AL_REVERB_DENSITY, p.density);
    f(AL_REVERB_DIFFUSION, p.diffusion);
    f(AL_REVERB_GAIN, p.gain);
    f(AL_REVERB_GAINHF, p.gainhf);
    f(AL_REVERB_DECAY_TIME, std::min(p.decaytime, AL_REVERB_MAX_DECAY_TIME));
    f(AL_REVERB_DECAY_HFRATIO, std::min(p.decayhfratio, AL_REVERB_MAX_DECAY_HFRATIO));
    f(AL_REVERB_REFLECTIONS_GAIN, std::min(p.reflectionsgain, AL_REVERB_MAX_REFLECTIONS_GAIN));
    f(AL_REVERB_REFLECTIONS_DELAY, p.reflectionsdelay);
    f(AL_REVERB_LATE_REVERB_GAIN, std::min(p.latereverbgain, AL_REVERB_MAX_LATE_REVERB_GAIN));
    f(AL_REVERB_LATE_REVERB_DELAY, p.latereverbdelay);
    f(AL_REVERB_AIR_ABSORPTION_GAINHF, p.airabsorptiongainhf);
    f(AL_REVERB_ROOM_ROLLOFF_FACTOR, p.roomrollofffactor);
    al_->alEffecti(effect_, AL_REVERB_DECAY_HFLIMIT, p.decayhflimit);
  }
  // A slot takes a copy of the effect when it is attached: attach again after every change.
  al_->alAuxiliaryEffectSloti(slot_, AL_EFFECTSLOT_EFFECT, ALint(effect_));
}

// The setters reach OpenAL at once, so nothing is left to apply here.
void openalfreesl::fslUpdate() {}
