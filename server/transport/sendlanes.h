// Sending one run of datagrams on several threads at once. On a busy deck one walk is some
// two hundred relays, and the kernel's work per datagram is nearly all of a relay's cost; the
// run is split into lanes by destination, so every client's messages stay on one lane and in
// their order, and the lanes go out side by side.
#pragma once
#include <netinet/in.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "sender.h"

// The lanes of a machine with `cores` cores (0: not known): every core but one, at least two.
// The event loop's thread runs lane 0 and each other lane has a thread of its own; the core
// left over keeps the event loop's reading and the supervisor from waiting behind the lanes.
// On a crowded deck the kernel's work per datagram bounds a lane (some 3 to 6 us on loopback,
// more as more lanes share the one socket), so a walk relayed to 500 goes out some 4.5 times
// faster on 8 lanes than on one, and some 5.5 times on 14 (bench/sendlanes_bench). A run has
// at most one lane for every 24 of its messages (udpsender.cpp).
size_t machinelanes(unsigned cores);

// The lane of destination `to` among `lanes`: the same for the same address and port.
size_t laneof(const sockaddr_in& to, size_t lanes);

// Splits the messages of `run` into `lanes.size()` lanes by destination, each lane in the
// run's order. The lanes are emptied first.
void splitlanes(outrun run, std::vector<std::vector<const outgoing*>>& lanes);

// A few threads that run the lanes of one job beside the calling thread, which runs lane 0.
class lanepool {
 public:
  explicit lanepool(size_t workers);
  ~lanepool();
  lanepool(const lanepool&) = delete;
  lanepool& operator=(const lanepool&) = delete;

  // The most lanes a job may have: the workers and the caller.
  size_t lanes() const { return threads_.size() + 1; }
  // Runs `job(k)` for every lane k below `lanes` (at most lanes()) and returns once all
  // have returned. One job at a time: a second caller waits for the first. While the caller
  // waits for the other lanes it calls `meanwhile` (when given) between short waits.
  void run(size_t lanes, const std::function<void(size_t)>& job, void (*meanwhile)() = nullptr);

 private:
  void work(size_t lane);

  std::mutex onejob_;  // one job at a time
  std::mutex lock_;    // over what follows
  std::condition_variable start_, done_;
  const std::function<void(size_t)>* job_ = nullptr;
  uint64_t generation_ = 0;
  size_t joblanes_ = 0, pending_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};
