/*
 * Held keys and one-reading taps are kept apart and merged at each reading, which first runs the
 * callback, then the scripted taps, then any pending failure.
 */
#include "fakekeys.h"

namespace {
bool valid(int key) { return key >= 0 && key < keycount; }
}  // namespace

void fakekeys::press(int key) {
  if (valid(key)) down_[key] = 1;
}

void fakekeys::release(int key) {
  if (valid(key)) down_[key] = 0;
}

void fakekeys::tap(int key) {
  if (valid(key)) tapped_[key] = 1;
}

void fakekeys::releaseall() {
  down_.fill(0);
  tapped_.fill(0);
}

bool fakekeys::readkeys(keyboardstate& down) {
  ++readings_;
  if (beforeread) beforeread(*this, readings_);
  if (auto it = taps_.find(readings_); it != taps_.end()) {
    for (int key : it->second) tap(key);
    taps_.erase(it);
  }
  if (failures_ > 0) {
    // A failed reading still uses up its taps, so they do not turn up in a later one.
    --failures_;
    tapped_.fill(0);
    down.fill(0);
    return false;
  }
  for (int i = 0; i < keycount; ++i) down[i] = down_[i] | tapped_[i];
  tapped_.fill(0);
  return true;
}
