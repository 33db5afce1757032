// The one OpenAL Soft device and context that positional and plain sounds share, with the
// EFX entry points. Without an audio device the context runs on a loopback device that a
// thread of ours renders in real time and throws away: nothing is heard, but sounds play and
// end as they would, so a sound reports playing for its length. In the loopback mode the
// caller renders instead (tests hear exactly what would be played).
#pragma once
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

enum class aloutput {
  device,    // the default audio device, the silent "No Output" device when there is none
  nooutput,  // always the silent, self-timed device
  loopback,  // rendered by render(), 44100 Hz stereo floats
};

class alsystem {
 public:
  // `soundlogpath`: where the reason goes when the device cannot be opened ("" for nowhere).
  explicit alsystem(aloutput output = aloutput::device, std::string soundlogpath = {})
      : output_(output), soundlogpath_(std::move(soundlogpath)) {}
  ~alsystem();
  alsystem(const alsystem&) = delete;
  alsystem& operator=(const alsystem&) = delete;

  // Opens the device and context once; later calls answer whether that worked.
  bool open();
  bool isopen() const { return context_ != nullptr; }
  void close();

  aloutput output() const { return output_; }
  std::string devicename() const;

  // True when nothing is heard (the silent device).
  bool silent() const { return silent_; }
  // True when OpenAL Soft renders with head-related transfer functions (ZEPHRIN_HRTF=1).
  bool hrtf() const;

  // Loopback mode: mixes `frames` frames of stereo float samples (left, right) into `out`.
  void render(float* out, int frames);
  static constexpr int loopbackrate = 44100;

  // Serialises OpenAL calls between the game thread and the streaming thread.
  std::recursive_mutex& lock() { return lock_; }

  // EFX, present when efx() is true.
  bool efx() const { return efx_; }
  LPALGENEFFECTS alGenEffects = nullptr;
  LPALDELETEEFFECTS alDeleteEffects = nullptr;
  LPALEFFECTI alEffecti = nullptr;
  LPALEFFECTF alEffectf = nullptr;
  LPALEFFECTFV alEffectfv = nullptr;
  LPALGENAUXILIARYEFFECTSLOTS alGenAuxiliaryEffectSlots = nullptr;
  LPALDELETEAUXILIARYEFFECTSLOTS alDeleteAuxiliaryEffectSlots = nullptr;
  LPALAUXILIARYEFFECTSLOTI alAuxiliaryEffectSloti = nullptr;
  LPALAUXILIARYEFFECTSLOTF alAuxiliaryEffectSlotf = nullptr;

 private:
  bool opendevice();
  bool openloopback();
  bool makecontext(const ALCint* attrs);
  void loadefx();
  void pace();

  aloutput output_;
  std::string soundlogpath_;
  bool tried_ = false;
  bool efx_ = false;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool silent_ = false;
  LPALCRENDERSAMPLESSOFT rendersamples_ = nullptr;
  std::atomic<bool> pacing_{false};
  std::thread pacer_;
  std::recursive_mutex lock_;
};
