// The datagrams a client sends while one of its password checks is on the workers: they are
// held, in order, and run once the check has been completed, so that the client's replies
// come in the order of its commands. A client may have a bounded number held; beyond that
// its datagrams are dropped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

class holdqueues {
 public:
  explicit holdqueues(size_t most = 32) : most_(most) {}

  // Does `client` have a check in flight?
  bool busy(int32_t client) const;
  // Marks a check of `client` as in flight; its datagrams are held from now on. Checks may
  // overlap (a login checked again starts its next check as the first one completes).
  void begin(int32_t client);
  // A check of `client` has been completed: once none is in flight its held datagrams may run
  // again.
  void end(int32_t client);
  // Holds a datagram of a busy client; false when its queue is full and the datagram dropped.
  bool hold(int32_t client, std::string text);
  // The next held datagram of `client` when it is not busy; false when there is none (or the
  // client is busy again).
  bool next(int32_t client, std::string& text);
  // Does `client` have a check in flight or datagrams held? A record in use may not go to
  // another sender.
  bool inuse(int32_t client) const { return entries_.count(client) != 0; }
  size_t held(int32_t client) const;

 private:
  struct entry {
    int inflight = 0;
    std::deque<std::string> texts;
  };

  size_t most_;
  std::unordered_map<int32_t, entry> entries_;
};
