// A client over the fake platform: its keys, datagrams, clock and downloads are scripted, and
// what it says, sends, plays and which screens it opens are recorded.
#pragma once
#include <string>
#include <vector>

#include "clientrig.h"

struct fakeclient : clientrig {
  // The window asks to close at its events call number `eventlimit`, so that a screen that
  // never ends still ends the test.
  explicit fakeclient(int eventlimit = 50000);

  // Screens opened, in order: "runcopymenu", "asklineinput newshipname", "rundockbaymenu 3";
  // base screens entered by the runner: "base accountmenu".
  std::vector<std::string> screens;

  // Every screen entry records itself (base screen bodies too) and returns; a base screen's
  // body runs plain frames after it, as a base screen never returns.
  void recordscreens();
  // Taps the keys on every other keyboard reading from reading `from` on (a reading between
  // two taps lets the same key and the same character come again); returns the reading after
  // the last tap.
  int tapkeys(const std::vector<int>& keys, int from = 1);
};
