// Key tests by scan code: `keypressed` reports each press of a key once, to the first test
// that finds it down, and is re-armed by the first test that finds it up again; `keyheld` is
// the plain level at the last examination.
#pragma once
#include <array>

#include "keysource.h"

class keyinput {
 public:
  explicit keyinput(keysource& source) : source_(source) {}

  // Reads the whole keyboard; called once per frame. When the reading fails, every key reads
  // as up until a later examination succeeds.
  void examine();
  bool readable() const { return readable_; }

  int keypressed(int key);
  bool keyheld(int key) const;

  // The per-key fired flags (1 from the reported press until the release is noticed).
  const std::array<int, keycount>& keystate() const { return fired_; }

 private:
  static bool valid(int key) { return key >= 0 && key < keycount; }
  keysource& source_;
  keyboardstate down_{};
  std::array<bool, keycount> seendown_{};
  std::array<int, keycount> fired_{};
  bool readable_ = false;
};
