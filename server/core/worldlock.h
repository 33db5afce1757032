// The one lock that keeps the world whole between the supervisor thread and the event-loop
// thread. It is held for a whole command of an event-loop turn and for each supervisor pass,
// never while a thread sleeps or waits for a datagram.
#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

class worldmutex {
 public:
  void lock();
  void unlock();
  // Tries for at most `wait`; true when the lock is now held by this thread.
  bool trylockfor(std::chrono::milliseconds wait);
  // Does the calling thread hold the lock?
  bool heldbyme() const;

 private:
  std::timed_mutex mutex_;
  std::atomic<std::thread::id> owner_{};
};

worldmutex& theworld();

// Holds the world lock for one scope.
class worldlock {
 public:
  worldlock() { theworld().lock(); }
  ~worldlock() { theworld().unlock(); }
  worldlock(const worldlock&) = delete;
  worldlock& operator=(const worldlock&) = delete;
};
