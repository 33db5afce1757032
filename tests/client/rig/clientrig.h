// A client over the fake platform, for the client's unit tests: a fresh temporary folder of
// its own (the client's work folder, with its downloads and its log beneath), the fake platform and the
// client state on it, and short ways to the fakes that script and record what happens.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "basescreens.h"
#include "clientstate.h"
#include "fakeclock.h"
#include "fakedownload.h"
#include "fakefreesl.h"
#include "fakekeys.h"
#include "fakenet.h"
#include "fakeplainsound.h"
#include "faketolk.h"
#include "fakewindow.h"
#include "fakeplatform.h"

struct clientrig {
  // `name` starts the folder's name, so that the test programs' folders are told apart.
  explicit clientrig(const std::string& name);
  ~clientrig();
  clientrig(const clientrig&) = delete;
  clientrig& operator=(const clientrig&) = delete;

  std::string folder;
  std::unique_ptr<fakeplatform> p;
  clientstate c;

  fakenet& net() { return *p->fnet; }
  faketolk& speech() { return *p->fspeech; }
  fakekeys& keys() { return *p->fkeys; }
  fakeclock& clock() { return *p->fclock; }
  fakeplainsounds& slots() { return *p->fsounds; }
  fakefreesl& fsl() { return *p->ffsl; }
  fakewindow& window() { return *p->fwindow; }
  fakedownloader& http() { return *p->fhttp; }

  std::vector<std::string> said() const { return p->fspeech->texts(); }

  // The keyboard and the typist, as start-up makes them.
  void makekeyboard();
};

// The base screen's name as the tests write it: "title", "accountmenu", ...
const char* basescreenname(basescreen s);
