/*
 * Admission charges each datagram, then push files it in a line under its sender's key. A key
 * stands once in one of the two turn lists exactly while its line holds datagrams, which push and
 * next must keep true together.
 */
#include "incomingqueue.h"

#include <utility>

incomingqueue::verdict incomingqueue::admit(received&& r, uint64_t key, bool signedin, share* known,
                                            const std::function<share*()>& record, int64_t nowms) {
  if (signedin) {
    if (!known || !takeshare(*known, nowms)) return verdict::overshare;
    push(std::move(r), key, false);
    return verdict::through;
  }
  if (known && !takeshare(*known, nowms)) return verdict::overshare;
  // The count is tested first, so a full queue spends nothing from the budget.
  if (strangercount_ >= moststrangers || !takebudget(budget_, nowms)) return verdict::overbudget;
  if (!known) {
    share* fresh = record ? record() : nullptr;
    if (!fresh) return verdict::norecord;
    if (!takeshare(*fresh, nowms)) return verdict::overshare;
  }
  push(std::move(r), key, true);
  return verdict::through;
}

void incomingqueue::push(received&& r, uint64_t key, bool stranger) {
  line& l = lines_[key];
  if (l.queue.empty()) {
    l.stranger = stranger;
    (stranger ? strangerturns_ : signedturns_).push_back(key);
  }
  l.queue.push_back(std::move(r));
  // Counts by the line's flag, not the argument, because next lowers the count by that same flag.
  ++(l.stranger ? strangercount_ : signedcount_);
}

bool incomingqueue::next(received& r) {
  std::deque<uint64_t>& turns = signedturns_.empty() ? strangerturns_ : signedturns_;
  if (turns.empty()) return false;
  const uint64_t key = turns.front();
  turns.pop_front();
  line& l = lines_[key];
  r = std::move(l.queue.front());
  l.queue.pop_front();
  --(l.stranger ? strangercount_ : signedcount_);
  // With A holding two datagrams and B one, the order is A, B, A.
  if (l.queue.empty()) lines_.erase(key);
  else turns.push_back(key);
  return true;
}

void incomingqueue::clear() {
  lines_.clear();
  signedturns_.clear();
  strangerturns_.clear();
  signedcount_ = strangercount_ = 0;
  budget_ = share{budgetsize, -1};
}
