// Holding the world lock (`worldlock`, world.h). It is held for a whole command of an
// event-loop turn and for each supervisor pass, never while a thread sleeps or waits for a
// datagram.
#pragma once
#include <chrono>
#include <mutex>
#include <thread>

#include "world.h"

// Holds the world lock for one scope.
class worldhold {
 public:
  worldhold() { worldlock.lock(); }
  ~worldhold() { worldlock.unlock(); }
  worldhold(const worldhold&) = delete;
  worldhold& operator=(const worldhold&) = delete;
};

// Tries to take the world lock for at most `wait` milliseconds (at once when this thread
// already holds it). True when it is now held; the caller never lets it go again.
inline bool takeworldwithin(int wait) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait);
  for (;;) {
    if (worldlock.try_lock()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
