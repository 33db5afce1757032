// Positional sound on OpenAL Soft with EFX reverberation. Every sound is a mono source; all of
// them send to one auxiliary effect slot that holds the environment in force (EAX reverb, or
// standard reverb where EAX reverb is missing). Decoded files are kept by path, so a sound that
// is loaded again and again (another player's footsteps) is decoded once.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "alsystem.h"
#include "freesl.h"
#include "oggsound.h"

class openalfreesl : public freesl {
 public:
  explicit openalfreesl(std::shared_ptr<alsystem> al);
  ~openalfreesl() override;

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

  const std::shared_ptr<alsystem>& system() const { return al_; }
  // Before fslInit: run the standard reverb even where EAX reverb is there (the fallback's test).
  void usestandardreverb() { standardonly_ = true; }
  // Which reverb the effect slot runs: "eaxreverb", "reverb" or "" (no EFX).
  std::string reverbkind() const { return reverbkind_; }

 private:
  struct sound {
    ALuint buffer = 0;  // 0: plays nothing
    ALuint source = 0;
    bool looping = false;
    float x = 0, y = 0, z = 0;
  };
  ALuint bufferfor(const std::string& path);
  bool takesource(sound& s);
  void applyenvironment(const fslenvironment& env);
  sound* find(unsigned handle);

  std::shared_ptr<alsystem> al_;
  bool ready_ = false;
  unsigned maxsounds_ = 1000000000;
  unsigned nexthandle_ = 1;
  std::map<unsigned, sound> sounds_;
  std::map<std::string, ALuint> buffers_;  // 0 for files that did not decode
  ALuint slot_ = 0;
  ALuint effect_ = 0;
  std::string reverbkind_;
  bool standardonly_ = false;
};
