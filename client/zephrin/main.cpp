// zephrin: the client. Options:
//   --data <folder>   where sounds/ and env_scripts/ are (also ZEPHRIN_DATA; default: the
//                     source tree's data/client)
//   --silent          no audio output (speech still goes to ZEPHRIN_SPEECH_LOG)
//   --keys            prints the game keys as a Markdown table and ends
// The program runs in its data folder; downloads, "errorlog.log" and "soundlog.log" (the
// client's log: the speech engine and sound device chosen, why there is no audio device, the
// downloads that failed) stay in the folder it was started from.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "clientstart.h"
#include "clientstate.h"
#include "files.h"
#include "gamekeys.h"
#include "platform.h"
#include "speechdvoice.h"

#ifndef ZEPHRIN_DEFAULT_DATA
#define ZEPHRIN_DEFAULT_DATA "data/client"
#endif

namespace {

std::string currentfolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

std::string absolute(const std::string& path, const std::string& base) {
  return !path.empty() && path[0] == '/' ? path : base + "/" + path;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = std::getenv("ZEPHRIN_DATA") ? std::getenv("ZEPHRIN_DATA") : ZEPHRIN_DEFAULT_DATA;
  realplatformoptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      data = argv[++i];
    } else if (std::strcmp(argv[i], "--silent") == 0) {
      options.silent = true;
    } else if (std::strcmp(argv[i], "--keys") == 0) {
      std::cout << gamekeylist();
      return 0;
    } else {
      std::cerr << "usage: zephrin [--data <folder>] [--silent] [--keys]\n";
      return 2;
    }
  }

  std::string work = currentfolder();
  options.downloadfolder = work + "/downloads";
  options.soundlogpath = work + "/soundlog.log";
  replacefile(options.soundlogpath, "");  // a fresh log for every run
  // The speech log is named from where the program was started, not from the data folder.
  if (const char* log = std::getenv("ZEPHRIN_SPEECH_LOG"); log && *log)
    setenv("ZEPHRIN_SPEECH_LOG", absolute(log, work).c_str(), 1);
  std::string datafolder = absolute(data, work);
  if (chdir(datafolder.c_str()) != 0) std::cerr << "zephrin: no data folder " << datafolder << "\n";

  // No display at all (a text console, ssh, "su -"): said at once, before any speech service
  // or sound device is started for a game that cannot be played.
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!wayland || !*wayland)) {
    std::cout << nodisplayline("DISPLAY is not set") << std::endl;
    return 1;
  }

  // A runtime folder that is somebody else's (root started from a user's session by "su") is
  // left alone: neither a speech service's socket nor the sound library's files go into it.
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run && !ownsfolder(run)) unsetenv("XDG_RUNTIME_DIR");

  std::unique_ptr<platform> p = makerealplatform(options);
  clientstate c(*p);
  c.datafolder = datafolder;
  c.workfolder = work;
  c.logpath = options.soundlogpath;
  return clientstart(c);
}
