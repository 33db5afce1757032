// The platform bundle for tests: every layer a fake (this folder), with typed access to each.
#pragma once
#include <memory>
#include <string>

#include "platform.h"

class fakeclock;
class faketolk;
class fakekeys;
class fakewindow;
class fakenet;
class fakedownloader;
class fakeplainsounds;
class fakefreesl;

struct fakeplatform : platform {
  fakeclock* fclock = nullptr;
  faketolk* fspeech = nullptr;
  fakekeys* fkeys = nullptr;
  fakewindow* fwindow = nullptr;
  fakenet* fnet = nullptr;
  fakedownloader* fhttp = nullptr;
  fakeplainsounds* fsounds = nullptr;
  fakefreesl* ffsl = nullptr;
};

// `downloadfolder`: where the fake downloader writes (a test's temporary folder).
std::unique_ptr<fakeplatform> makefakeplatform(const std::string& downloadfolder = "downloads");
