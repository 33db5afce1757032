// Everything the client needs of the machine, in one bundle: the clock, the speech, the
// keyboard, the window, the connection, the downloads, the plain and the positional sounds.
// The real bundle runs on OpenAL Soft, speech-dispatcher, SDL2, sockets and libcurl; the tests'
// bundle (fakes/fakeplatform.h) lets a test script keys, datagrams and time and read back what
// was said and played.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "clock.h"
#include "download.h"
#include "freesl.h"
#include "keysource.h"
#include "net.h"
#include "plainsound.h"
#include "tolk.h"
#include "window.h"

struct platform {
  clocksource* clock = nullptr;
  tolk* speech = nullptr;
  keysource* keys = nullptr;
  windowsystem* window = nullptr;
  netlink* net = nullptr;
  downloader* http = nullptr;
  plainsounds* sounds = nullptr;
  freesl* fsl = nullptr;
  virtual ~platform() = default;
  // Once the sound library and the speech are started: the lines that say which speech
  // engine and which sound device the client uses (startlines.h). None for the tests' bundle.
  virtual std::vector<std::string> startlines() { return {}; }
};

struct realplatformoptions {
  std::string downloadfolder = "downloads";
  bool silent = false;       // no audio output at all (the silent device); speech only to the log
  std::string soundlogpath;  // the client's log: why there is no audio device ("" for nowhere)
};

std::unique_ptr<platform> makerealplatform(const realplatformoptions& options = {});
