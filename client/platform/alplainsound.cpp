/*
 * Each numbered slot holds one OpenAL source with either a whole decoded file in a single buffer
 * or an open file feeding a ring of four small ones. A load fills the slot, play starts it, and
 * for streams the feeder thread started by init keeps swapping played buffers for fresh ones. The
 * slot map and its OpenAL objects are touched by both the callers and that thread, so they are
 * used only under the sound system's lock. A slot has to be loaded before the calls that act on it
 * have any effect.
 */
#include "alplainsound.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "assetpath.h"
#include "oggsound.h"

namespace {
constexpr int streambuffers = 4;
// At 44100 Hz a buffer lasts 8192 / 44100 = 186 ms, so four hold about 743 ms of sound.
constexpr int streamframes = 8192;  // per buffer: about a fifth of a second
constexpr int feedpause = 100;      // ms between two looks at the streams: well inside one buffer

// The size in bytes of `frames` frames of `ch` 16-bit channels, as OpenAL takes it.
ALsizei pcmbytes(int frames, int ch) { return ALsizei(size_t(frames) * size_t(ch) * sizeof(int16_t)); }
}  // namespace

// Has no destructor for its OpenAL names: whoever drops a slot must delete them first, as
// releaselocked does.
struct alplainsounds::slotstate {
  std::string path;
  bool stream = false;
  ALuint source = 0;
  ALuint buffer = 0;  // a whole decoded file
  oggstream in;       // a streamed file
  ALuint queue[streambuffers] = {};
  ALenum format = AL_FORMAT_MONO16;
  int rate = 44100;
  bool active = false;  // streaming: wanted to sound (played and not stopped)
  bool ended = false;   // streaming: the file is all queued
  bool looping = false;
  int volume = 100;
};

alplainsounds::alplainsounds(std::shared_ptr<alsystem> al) : al_(std::move(al)) {}

// The feeder is joined before the lock is taken, because its pass needs the same lock and joining
// while holding it would deadlock. The wait can include one feedpause.
alplainsounds::~alplainsounds() {
  running_ = false;
  if (feeder_.joinable()) feeder_.join();
  std::lock_guard g(al_->lock());
  // The numbers are copied first, since releaselocked erases from the map being walked.
  std::vector<int> all;
  for (auto& [n, s] : slots_) all.push_back(n);
  for (int n : all) releaselocked(n);
}

// Further calls after a success do nothing. After a failure ready_ stays false, so the next load
// tries to open the device again.
bool alplainsounds::init() {
  if (ready_) return true;
  if (!al_->open()) return false;
  ready_ = true;
  // Set before the thread starts, or its loop could end at once.
  running_ = true;
  feeder_ = std::thread([this] {
    while (running_) {
      feedstreams();
      std::this_thread::sleep_for(std::chrono::milliseconds(feedpause));
    }
  });
  return true;
}

// Call with the lock held, and use the pointer only while holding it: a release frees the slot.
alplainsounds::slotstate* alplainsounds::find(int n) {
  auto it = slots_.find(n);
  return it == slots_.end() ? nullptr : it->second.get();
}

// The caller holds the lock. The source goes first, because OpenAL refuses to delete a buffer that
// is still attached to a source.
void alplainsounds::releaselocked(int n) {
  auto it = slots_.find(n);
  if (it == slots_.end()) return;
  slotstate& s = *it->second;
  if (s.source) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    alDeleteSources(1, &s.source);
  }
  if (s.buffer) alDeleteBuffers(1, &s.buffer);
  if (s.queue[0]) alDeleteBuffers(streambuffers, s.queue);
  slots_.erase(it);
}

// The old sound is released before anything is checked, so a failed load leaves the slot empty.
// The new source starts at full gain and normal pitch; a volume set earlier must be set again.
bool alplainsounds::load(int n, const std::string& path, bool stream) {
  if (!ready_) init();
  {
    std::lock_guard g(al_->lock());
    releaselocked(n);
  }
  if (!ready_ || !issafeassetpath(path)) return false;
  // Files are opened and decoded before the lock is taken, so the streams keep flowing.
  auto s = std::make_unique<slotstate>();
  s->path = path;
  // Slot 0 streams whatever the caller asks for.
  s->stream = stream || n == 0;
  pcmsound pcm;
  if (s->stream) {
    // Only mono and stereo formats are chosen below, so a stream with more channels is refused.
    if (!s->in.open(path) || s->in.channels() > 2) return false;
    s->format = s->in.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    s->rate = s->in.rate();
  } else {
    if (!decodeogg(path, false, pcm)) return false;
    s->format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    s->rate = pcm.rate;
  }
  std::lock_guard g(al_->lock());
  // The lock was free during decoding, so another load may have filled the slot meanwhile.
  releaselocked(n);
  // Clears any older error, so the check below judges only the calls made here.
  alGetError();
  if (s->stream) {
    alGenBuffers(streambuffers, s->queue);
  } else {
    alGenBuffers(1, &s->buffer);
    alBufferData(s->buffer, s->format, pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(int16_t)), pcm.rate);
  }
  alGenSources(1, &s->source);
  // The new state is not in the map yet, so releaselocked cannot reach its names and they are
  // deleted here.
  if (alGetError() != AL_NO_ERROR) {
    if (s->source) alDeleteSources(1, &s->source);
    if (s->buffer) alDeleteBuffers(1, &s->buffer);
    if (s->queue[0]) alDeleteBuffers(streambuffers, s->queue);
    return false;
  }
  // At the listener, never placed, no reverberation.
  alSourcei(s->source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(s->source, AL_POSITION, 0, 0, 0);
  alSourcef(s->source, AL_ROLLOFF_FACTOR, 0);
  if (s->buffer) alSourcei(s->source, AL_BUFFER, ALint(s->buffer));
  slots_[n] = std::move(s);
  return true;
}

// Starts from the beginning. A whole file loops through AL_LOOPING; a stream loops by rewinding
// its file whenever a read finds the end.
void alplainsounds::play(int n, bool looping) {
  std::lock_guard g(al_->lock());
  slotstate* s = find(n);
  if (!s) return;
  s->looping = looping;
  if (!s->stream) {
    alSourcei(s->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    alSourcePlay(s->source);
    return;
  }
  // Stopping and then detaching empties the queue, which makes all four buffers free to fill
  // again.
  alSourceStop(s->source);
  alSourcei(s->source, AL_BUFFER, 0);
  s->in.rewind();
  s->ended = false;
  s->active = true;
  std::vector<int16_t> pcm(size_t(streamframes) * 2);
  const int ch = s->in.channels();
  int queued = 0;
  for (ALuint b : s->queue) {
    int frames = s->in.read(pcm.data(), streamframes);
    // Tried once only, so a file that gives nothing even after a rewind ends the stream instead of
    // looping here forever.
    if (frames <= 0 && looping && s->in.rewind()) frames = s->in.read(pcm.data(), streamframes);
    if (frames <= 0) {
      s->ended = true;
      break;
    }
    alBufferData(b, s->format, pcm.data(), pcmbytes(frames, ch), s->rate);
    alSourceQueueBuffers(s->source, 1, &b);
    ++queued;
  }
  if (queued) alSourcePlay(s->source);
  else s->active = false;
}

// For each active stream, takes back the buffers that have been played, refills them in order and
// restarts a source that stopped for lack of data.
void alplainsounds::feedstreams() {
  std::lock_guard g(al_->lock());
  std::vector<int16_t> pcm(size_t(streamframes) * 2);
  for (auto& [n, sp] : slots_) {
    slotstate& s = *sp;
    if (!s.stream || !s.active) continue;
    ALint processed = 0;
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
    const int ch = s.in.channels();
    while (processed-- > 0) {
      ALuint b = 0;
      alSourceUnqueueBuffers(s.source, 1, &b);
      // At the end of the file, played buffers are still taken off the queue but not refilled, so
      // it drains.
      if (s.ended) continue;
      int frames = s.in.read(pcm.data(), streamframes);
      if (frames <= 0 && s.looping && s.in.rewind()) frames = s.in.read(pcm.data(), streamframes);
      if (frames <= 0) {
        s.ended = true;
        continue;
      }
      alBufferData(b, s.format, pcm.data(), pcmbytes(frames, ch), s.rate);
      alSourceQueueBuffers(s.source, 1, &b);
    }
    ALint state = 0, queued = 0;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
    if (state != AL_PLAYING) {
      if (queued > 0 && !s.ended) alSourcePlay(s.source);  // ran dry before we refilled it: carry on
      else if (s.ended) s.active = false;
    }
  }
}

// Clearing active matters for streams: the feeder would otherwise take the stopped source for one
// that ran dry and start it again.
void alplainsounds::stop(int n) {
  std::lock_guard g(al_->lock());
  slotstate* s = find(n);
  if (!s) return;
  s->active = false;
  alSourceStop(s->source);
}

bool alplainsounds::isplaying(int n) {
  std::lock_guard g(al_->lock());
  slotstate* s = find(n);
  if (!s) return false;
  ALint state = 0;
  alGetSourcei(s->source, AL_SOURCE_STATE, &state);
  // A stream that ran dry before its file ended still counts as playing, since the next feeder
  // pass resumes it.
  if (s->stream) return s->active && (state == AL_PLAYING || !s->ended);
  return state == AL_PLAYING;
}

// Out-of-range volumes are clamped: 50 gives a gain of 0.5, and 150 gives 1.0.
void alplainsounds::setvolume(int n, int volume) {
  std::lock_guard g(al_->lock());
  slotstate* s = find(n);
  if (!s) return;
  s->volume = std::clamp(volume, 0, 100);
  alSourcef(s->source, AL_GAIN, float(s->volume) / 100.0f);
}

// Sets the playback rate as a pitch relative to the file's own rate: 22050 on a 44100 Hz file
// gives 0.5, half speed and an octave lower. Zero or negative rates are ignored.
void alplainsounds::setfrequency(int n, int hz) {
  std::lock_guard g(al_->lock());
  slotstate* s = find(n);
  if (!s || hz <= 0 || s->rate <= 0) return;
  alSourcef(s->source, AL_PITCH, std::clamp(float(hz) / float(s->rate), 0.01f, 10.0f));
}

void alplainsounds::release(int n) {
  std::lock_guard g(al_->lock());
  releaselocked(n);
}

bool alplainsounds::isloaded(int n) {
  std::lock_guard g(al_->lock());
  return find(n) != nullptr;
}

// The slots stay loaded and can be played again.
void alplainsounds::stopall() {
  std::lock_guard g(al_->lock());
  for (auto& [n, s] : slots_) {
    s->active = false;
    alSourceStop(s->source);
  }
}
