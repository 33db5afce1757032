// The datagrams read and let through, waiting for their turn of the event loop, and the
// measure that lets them through: each sender's share (share.h) and, for the senders not signed
// in, the one budget of the whole server beside it.
//
// The signed-in senders come first: a datagram of a sender not signed in runs only when no
// signed-in sender's datagram waits, so a crowd of strangers, each under its share, never
// holds a player's command. Within each of the two, one sender's datagrams run in the order
// they came and the senders take turns. A sender's datagrams stay in the one line they joined
// while any of them waits, whatever it signs in or out of meanwhile, so their order holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

#include "serversocket.h"
#include "share.h"

class incomingqueue {
 public:
  enum class verdict { through, overshare, overbudget, norecord };
  // The most datagrams of senders not signed in that wait at once; beyond them they are over
  // the budget.
  static constexpr size_t moststrangers = 2048;

  // Measures `r`, read at `nowms`, and lets it wait for its turn or drops it. `signedin`: its
  // sender is bound to a player or an account, and `known` is its client record's share. A
  // sender not signed in pays first its share (`known`, when it has a record) and then the
  // budget; one without a record yet gets one from `record` (nullptr: none can be had) only
  // once the budget let it through, so a crowd over the budget costs no record.
  verdict admit(received&& r, uint64_t key, bool signedin, share* known, const std::function<share*()>& record,
                int64_t nowms);
  // The next datagram to run: a signed-in sender's first. False when none waits.
  bool next(received& r);
  // Datagrams waiting: all of them, and those of signed-in senders.
  size_t waiting() const { return signedcount_ + strangercount_; }
  size_t signedwaiting() const { return signedcount_; }
  void clear();

 private:
  struct line {
    std::deque<received> queue;
    bool stranger = false;  // which turns the sender waits in
  };
  void push(received&& r, uint64_t key, bool stranger);

  std::unordered_map<uint64_t, line> lines_;
  std::deque<uint64_t> signedturns_, strangerturns_;  // the senders waiting, the next first
  size_t signedcount_ = 0, strangercount_ = 0;
  share budget_{budgetsize, -1};
};
