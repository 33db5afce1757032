// A spammer beside the walkers: one more signed-in player that sends one command over and
// over from its own socket, at a chosen pace or as fast as one socket goes, for a while in the
// middle of a walkers' run; and the probe of a long menu, which asks one client for a paced
// list while another client's one-reply command is timed.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class spammer {
 public:
  // From `delayms` after its start, sends `text` `rate` times a second (0: as fast as it goes)
  // for `seconds` on socket `fd` (signed in and in the game), and takes whatever comes back.
  spammer(int fd, std::string text, double rate, double delayms, double seconds);
  ~spammer();
  spammer(const spammer&) = delete;
  spammer& operator=(const spammer&) = delete;
  // Waits until it has stopped sending and its replies have been quiet for `quietms`.
  void finish(int quietms);
  long sent() const { return sent_.load(); }
  long received() const { return received_.load(); }
  int64_t ended() const { return ended_.load(); }     // when the last command went out (ns)
  int64_t lastreply() const { return last_.load(); }  // when the last reply came (ns)

 private:
  void runspam(std::string text, double rate, double delayms, double seconds);
  int fd_;
  std::atomic<bool> stop_{false};
  std::atomic<long> sent_{0}, received_{0};
  std::atomic<int64_t> ended_{0}, last_{0};
  std::thread thread_;
};

// The monotonic clock in nanoseconds.
int64_t spamclock();

struct menuprobe {
  long items = 0;               // list items the asking client got
  double menums = 0;            // from the request to the list's closing message
  long replies = 0;             // the other client's replies while the list went out
  double p50ms = 0, maxms = 0;  // their latency
};
// "copyplayer" from socket `asker`, and meanwhile a one-reply command every 2 ms from
// socket `other`, until the list is closed (at most `waitms`).
menuprobe probemenu(int asker, int other, int waitms);
