// The paced outbox: the pacing waits of the protocol, kept per destination. A wait delays only
// the later messages to its own client; messages to everyone else go out at once. A client's
// messages keep their order: once a wait holds a client, everything after it for that client
// queues behind it, whatever sends it, until the queue has gone out.
//
// A client's queue is bounded: beyond `mostqueued` messages the oldest run (what one flush
// queued for it) is dropped and counted in the log, once a minute. One run alone is never cut.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <queue>
#include <unordered_map>
#include <vector>

#include "minutelog.h"
#include "sender.h"

class pacedoutbox {
 public:
  // A steady clock in nanoseconds.
  using clock = std::function<int64_t()>;
  static constexpr size_t mostqueued = 4096;

  explicit pacedoutbox(clock now);

  // Takes what `box` holds, in order: a message to a client with nothing waiting goes out at
  // once (all of them as one run through `to`), the rest queue behind their client's waits.
  // A wait starts once the messages before it have gone.
  void flush(const std::vector<outgoing>& box, sender& to);
  // Sends every queued message whose waits are over, as one run through `to`.
  void senddue(sender& to);
  // When the next queued message is due (ns on the clock), or -1 when nothing waits.
  int64_t nextdue();
  // Sends everything queued through `to`, the waits kept while they end within `withinms`
  // of now (the caller sleeps for them); after that the rest goes at once, in order.
  void sendall(sender& to, int withinms);
  // Forgets everything queued.
  void clear();
  // Messages queued for clients (waits not counted); runs dropped so far.
  size_t queued();
  long droppedruns();

 private:
  struct entry {
    std::string text;  // empty: a wait of `wait` ms
    int wait = 0;
    uint64_t run = 0;
  };
  struct lane {
    sockaddr_in to{};
    std::deque<entry> queue;
    size_t messages = 0;
    int64_t due = -1;  // when the head may go; -1: its wait has not started
  };
  lane& lanefor(uint64_t key, const sockaddr_in& to);
  void trim(lane& l);
  // Moves the lane's messages up to its next wait into `out` and takes that wait (several in a
  // row add up); gives its length in ms, 0 when the lane is done.
  int advance(lane& l, std::vector<outgoing>& out);
  void schedule(uint64_t key, lane& l, int64_t due);
  void sendowned(std::vector<outgoing>& out, sender& to);
  void sendlocked(sender& to);

  clock now_;
  std::mutex lock_;
  std::unordered_map<uint64_t, lane> lanes_;
  using timer = std::pair<int64_t, uint64_t>;  // (due, destination)
  std::priority_queue<timer, std::vector<timer>, std::greater<timer>> timers_;
  uint64_t runs_ = 0;
  minutelog dropped_{"paced runs dropped from full client queues"};
};
