// A client over the fake platform: its keys, datagrams, clock and downloads are scripted, and
// what it says, sends, plays and which screens it opens are recorded.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "clientstate.h"
#include "fakedownload.h"
#include "fakefreesl.h"
#include "fakekeys.h"
#include "fakenet.h"
#include "fakeplainsound.h"
#include "faketolk.h"
#include "fakewindow.h"
#include "platform.h"

struct fakeclient {
  // The window asks to close at its events call number `eventlimit`, so that a screen that
  // never ends still ends the test.
  explicit fakeclient(int eventlimit = 50000);
  ~fakeclient();

  std::string folder;  // a fresh temporary folder: downloads and the error log
  std::unique_ptr<fakeplatform> p;
  clientstate c;

  // Screens opened, in order: "runcopymenu", "asklineinput newshipname", "rundockbaymenu 3";
  // base screens entered by the runner: "base accountmenu".
  std::vector<std::string> screens;

  fakenet& net() { return *p->fnet; }
  faketolk& speech() { return *p->fspeech; }
  fakekeys& keys() { return *p->fkeys; }
  fakeclock& clock() { return *p->fclock; }
  fakeplainsounds& slots() { return *p->fsounds; }
  fakefreesl& fsl() { return *p->ffsl; }
  fakewindow& window() { return *p->fwindow; }
  fakedownloader& http() { return *p->fhttp; }

  std::vector<std::string> said() const { return p->fspeech->texts(); }

  // Every screen entry records itself (base screen bodies too) and returns.
  void recordscreens();
  // The keyboard and the typist, as start-up makes them.
  void makekeyboard();
  // Taps the keys on every other keyboard reading from reading `from` on (a reading between
  // two taps lets the same key and the same character come again); returns the reading after
  // the last tap.
  int tapkeys(const std::vector<int>& keys, int from = 1);
};
