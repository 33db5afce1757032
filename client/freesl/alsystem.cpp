#include "alsystem.h"

#include <chrono>
#include <cstdlib>
#include <vector>

#include "soundlibrarylog.h"

namespace {
constexpr int pacestep = 50;  // ms
}  // namespace

alsystem::~alsystem() { close(); }

bool alsystem::open() {
  if (tried_) return isopen();
  tried_ = true;
  quietsoundlibraries();
  bool ok = false;
  if (output_ == aloutput::device) ok = opendevice();
  // The device was wanted and there is none: the client goes on silently, and says why in its
  // sound log (when it has one) rather than on the terminal.
  if (!ok && output_ == aloutput::device && !soundlogpath_.empty())
    writesoundlog(soundlogpath_, "zephrin: no audio device; the sounds play silently");
  if (!ok) ok = openloopback();
  if (!ok) return false;
  loadefx();
  if (silent_) {
    pacing_ = true;
    pacer_ = std::thread([this] { pace(); });
  }
  return true;
}

// ZEPHRIN_HRTF=1 asks OpenAL Soft for its head-related rendering (for headphones: sounds
// then come from above, below and behind too), 0 turns it off; unset, OpenAL Soft's own
// configuration decides.
static ALCint hrtfwish() {
  const char* v = std::getenv("ZEPHRIN_HRTF");
  if (!v || !*v) return ALC_DONT_CARE_SOFT;
  return v[0] == '0' ? ALC_FALSE : ALC_TRUE;
}

// The open device's context, made current; without one the device is closed again.
bool alsystem::makecontext(const ALCint* attrs) {
  context_ = alcCreateContext(device_, attrs);
  if (context_ && alcMakeContextCurrent(context_)) return true;
  if (context_) alcDestroyContext(context_);
  context_ = nullptr;
  alcCloseDevice(device_);
  device_ = nullptr;
  return false;
}

bool alsystem::opendevice() {
  device_ = alcOpenDevice(nullptr);
  if (!device_) return false;
  const ALCint attrs[] = {ALC_MONO_SOURCES, 4000, ALC_STEREO_SOURCES, 200, ALC_MAX_AUXILIARY_SENDS, 1, ALC_HRTF_SOFT,
                          hrtfwish(),       0};
  return makecontext(attrs);
}

// clang-format off
bool alsystem::openloopback() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  auto openloop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  rendersamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openloop || !rendersamples_) return false;
  device_ = openloop(nullptr);
  if (!device_) return false;
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, loopbackrate,
                          ALC_MONO_SOURCES, 4000, ALC_STEREO_SOURCES, 200,
                          ALC_MAX_AUXILIARY_SENDS, 1,
                          ALC_HRTF_SOFT, ALC_FALSE,
                          0};
  if (!makecontext(attrs)) return false;
  silent_ = output_ != aloutput::loopback;
  return true;
}
// clang-format on

void alsystem::loadefx() {
  efx_ = alcIsExtensionPresent(device_, "ALC_EXT_EFX");
  if (!efx_) return;
  auto get = [](const char* name) { return alGetProcAddress(name); };
  alGenEffects = reinterpret_cast<LPALGENEFFECTS>(get("alGenEffects"));
  alDeleteEffects = reinterpret_cast<LPALDELETEEFFECTS>(get("alDeleteEffects"));
  alEffecti = reinterpret_cast<LPALEFFECTI>(get("alEffecti"));
  alEffectf = reinterpret_cast<LPALEFFECTF>(get("alEffectf"));
  alEffectfv = reinterpret_cast<LPALEFFECTFV>(get("alEffectfv"));
  alGenAuxiliaryEffectSlots = reinterpret_cast<LPALGENAUXILIARYEFFECTSLOTS>(get("alGenAuxiliaryEffectSlots"));
  alDeleteAuxiliaryEffectSlots = reinterpret_cast<LPALDELETEAUXILIARYEFFECTSLOTS>(get("alDeleteAuxiliaryEffectSlots"));
  alAuxiliaryEffectSloti = reinterpret_cast<LPALAUXILIARYEFFECTSLOTI>(get("alAuxiliaryEffectSloti"));
  alAuxiliaryEffectSlotf = reinterpret_cast<LPALAUXILIARYEFFECTSLOTF>(get("alAuxiliaryEffectSlotf"));
  efx_ = alGenEffects && alDeleteEffects && alEffecti && alEffectf && alEffectfv && alGenAuxiliaryEffectSlots &&
         alDeleteAuxiliaryEffectSlots && alAuxiliaryEffectSloti && alAuxiliaryEffectSlotf;
}

// The silent device: renders as much as real time asks for, in steps of `pacestep`, and drops
// it. Nothing hears it, so the steps are long enough to keep an idle client cheap.
void alsystem::pace() {
  using namespace std::chrono;
  std::vector<float> scratch;
  auto start = steady_clock::now();
  int64_t rendered = 0;
  while (pacing_) {
    int64_t due = duration_cast<microseconds>(steady_clock::now() - start).count() * loopbackrate / 1000000;
    int64_t frames = due - rendered;
    if (frames > loopbackrate) {  // after a stall, do not race to catch up more than a second
      rendered = due - loopbackrate;
      frames = loopbackrate;
    }
    if (frames > 0) {
      scratch.resize(size_t(frames) * 2);
      rendersamples_(device_, scratch.data(), ALCsizei(frames));
      rendered += frames;
    }
    std::this_thread::sleep_for(milliseconds(pacestep));
  }
}

void alsystem::render(float* out, int frames) {
  if (output_ != aloutput::loopback || !rendersamples_ || !device_ || frames <= 0) return;
  rendersamples_(device_, out, frames);
}

std::string alsystem::devicename() const {
  if (!device_) return "";
  if (silent_) return "silent";
  if (output_ == aloutput::loopback) return "loopback";
  // The full name names the sink or card ("Built-in Audio Analog Stereo"); the plain one may
  // be only the library's.
  const ALCchar* name = nullptr;
  if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT")) name = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
  if (!name || !*name) name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  return name ? name : "";
}

bool alsystem::hrtf() const {
  if (!device_ || !alcIsExtensionPresent(device_, "ALC_SOFT_HRTF")) return false;
  ALCint on = ALC_FALSE;
  alcGetIntegerv(device_, ALC_HRTF_SOFT, 1, &on);
  return on == ALC_TRUE;
}

void alsystem::close() {
  pacing_ = false;
  if (pacer_.joinable()) pacer_.join();
  if (context_) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  if (device_) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
}
