/*
 * Pairs one process-wide timed mutex with the id of the thread holding it.
 */
#include "worldlock.h"

void worldmutex::lock() {
  mutex_.lock();
  owner_.store(std::this_thread::get_id());
}

void worldmutex::unlock() {
  // Cleared before unlocking, since afterwards it could erase the next holder's id.
  owner_.store(std::thread::id{});
  mutex_.unlock();
}

bool worldmutex::trylockfor(std::chrono::milliseconds wait) {
  if (!mutex_.try_lock_for(wait)) return false;
  owner_.store(std::this_thread::get_id());
  return true;
}

bool worldmutex::heldbyme() const { return owner_.load() == std::this_thread::get_id(); }

worldmutex& theworld() {
  static worldmutex world;
  return world;
}
