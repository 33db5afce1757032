/*
 * Builds the platform that runs on the real machine and hands it out through its base type. The
 * parts live inside one heap object and the base's raw pointers are aimed at them, so those
 * pointers hold just as long as the bundle does. One alsystem serves both the positional and the
 * plain sounds, and startlines() asks it, the reverb and the speech for the start report.
 */
#include <memory>

#include "alplainsound.h"
#include "alsystem.h"
#include "curldownload.h"
#include "openalfreesl.h"
#include "platform.h"
#include "sdlkeys.h"
#include "sdlwindow.h"
#include "speechdtolk.h"
#include "startlines.h"
#include "udpnet.h"

namespace {

// The bundle owns what it points at. Members are destroyed in reverse order: the sounds
// before the OpenAL system they share, the window before the keys it feeds.
struct realbundle : platform {
  realclock clockimpl;
  std::shared_ptr<alsystem> al;
  std::unique_ptr<openalfreesl> fslimpl;
  std::unique_ptr<alplainsounds> soundsimpl;
  speechdtolk speechimpl;
  sdlkeys keysimpl;
  std::unique_ptr<sdlwindow> windowimpl;
  udpnet netimpl;
  std::unique_ptr<curldownloader> httpimpl;

  std::vector<std::string> startlines() override {
    soundoutput s;
    s.wanted = al->output() != aloutput::nooutput;
    // An output that is open but silent counts as not opened, since nobody would hear it.
    s.opened = al->isopen() && !al->silent();
    s.device = al->devicename();
    s.reverb = !fslimpl->reverbkind().empty();
    s.hrtf = al->hrtf();
    return {speechline(speechimpl.engine(), speechimpl.silenced(), speechimpl.startnote()), soundline(s)};
  }
};

}  // namespace

std::unique_ptr<platform> makerealplatform(const realplatformoptions& options) {
  auto b = std::make_unique<realbundle>();
  b->al = std::make_shared<alsystem>(options.silent ? aloutput::nooutput : aloutput::device, options.soundlogpath);
  b->fslimpl = std::make_unique<openalfreesl>(b->al);
  b->soundsimpl = std::make_unique<alplainsounds>(b->al);
  // The window keeps a reference to keysimpl and sets its pump there, so the keys must already be
  // at their final address.
  b->windowimpl = std::make_unique<sdlwindow>(b->keysimpl);
  b->httpimpl = std::make_unique<curldownloader>(options.downloadfolder);
  b->speechimpl.setnotelog(options.soundlogpath);
  b->clock = &b->clockimpl;
  b->fsl = b->fslimpl.get();
  b->sounds = b->soundsimpl.get();
  b->speech = &b->speechimpl;
  b->keys = &b->keysimpl;
  b->window = b->windowimpl.get();
  b->net = &b->netimpl;
  b->http = b->httpimpl.get();
  return b;
}
