/*
 * Splits a run by destination and runs a job's lanes side by side on a pool of threads.
 * lanepool::run publishes the job under lock_, raises generation_ and wakes the workers, then does
 * lane 0 itself and waits until pending_ is 0. A worker compares generation_ with the last one it
 * saw, so it takes a job once. A job must not call run on its own pool, as onejob_ is held
 * throughout.
 */
#include "sendlanes.h"

#include <algorithm>
#include <chrono>

// 8 cores give 7 lanes; 0, 1 or 2 cores give 2.
size_t machinelanes(unsigned cores) { return std::max<size_t>(cores > 0 ? size_t(cores) - 1 : 0, 2); }

size_t laneof(const sockaddr_in& to, size_t lanes) {
  if (lanes <= 1) return 0;
  const uint64_t key = uint64_t(ntohl(to.sin_addr.s_addr)) << 16 | ntohs(to.sin_port);
  // The upper half of the product mixes address and port bits, which spreads clients that differ
  // little in either.
  return size_t((key * 0x9E3779B97F4A7C15ULL) >> 32) % lanes;
}

void splitlanes(outrun run, std::vector<std::vector<const outgoing*>>& lanes) {
  for (auto& lane : lanes) lane.clear();
  if (lanes.empty()) return;
  for (const outgoing* o : run) lanes[laneof(o->to, lanes.size())].push_back(o);
}

lanepool::lanepool(size_t workers) {
  threads_.reserve(workers);
  for (size_t k = 1; k <= workers; ++k) threads_.emplace_back([this, k] { work(k); });
}

lanepool::~lanepool() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Set under the lock, so a worker cannot miss it between testing and falling asleep.
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void lanepool::run(size_t lanes, const std::function<void(size_t)>& job, void (*meanwhile)()) {
  std::lock_guard<std::mutex> one(onejob_);
  if (lanes > this->lanes()) lanes = this->lanes();
  if (lanes == 0) return;
  if (lanes > 1) {
    std::lock_guard<std::mutex> hold(lock_);
    // Points to the caller's function, which stays alive because run does not return before
    // pending_ is 0.
    job_ = &job;
    joblanes_ = lanes;
    pending_ = lanes - 1;
    ++generation_;
  }
  if (lanes > 1) start_.notify_all();
  job(0);
  if (lanes == 1) return;
  std::unique_lock<std::mutex> hold(lock_);
  while (meanwhile && pending_ != 0) {
    hold.unlock();
    meanwhile();
    hold.lock();
    done_.wait_for(hold, std::chrono::microseconds(200), [this] { return pending_ == 0; });
  }
  done_.wait(hold, [this] { return pending_ == 0; });
  job_ = nullptr;
}

void lanepool::work(size_t lane) {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    start_.wait(hold, [&] { return stop_ || generation_ != seen; });
    if (stop_) return;
    seen = generation_;
    // With 3 workers and 2 lanes, workers 2 and 3 skip the job and leave pending_ alone, which
    // counts worker 1 only.
    if (lane >= joblanes_) continue;
    const std::function<void(size_t)>* job = job_;
    hold.unlock();
    (*job)(lane);
    hold.lock();
    if (--pending_ == 0) done_.notify_one();
  }
}
