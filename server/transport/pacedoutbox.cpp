/*
 * Keeps a lane, a queue of messages and waits, for a destination that has a wait running, and a
 * heap of the times those waits end. flush sends directly to destinations without a lane and
 * queues for the others; sendlocked takes the timers that are over, moves their lanes on to the
 * next wait and sets a new timer, or erases a lane that is done. The mutex is held while sending,
 * so runs from two threads cannot overtake each other. A sender must not call back into this
 * object from sendrun: the mutex is not recursive.
 */
#include "pacedoutbox.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "clientindex.h"

namespace {
constexpr int64_t millisecond = 1000000;  // ns
bool iswait(const outgoing& o) { return o.wait > 0 && o.text.empty(); }
}  // namespace

pacedoutbox::pacedoutbox(clock now) : now_(std::move(now)) {}

pacedoutbox::lane& pacedoutbox::lanefor(uint64_t key, const sockaddr_in& to) {
  lane& l = lanes_[key];
  l.to = to;
  return l;
}

void pacedoutbox::flush(const std::vector<outgoing>& box, sender& to) {
  std::lock_guard<std::mutex> hold(lock_);
  const uint64_t run = ++runs_;
  std::vector<const outgoing*> atonce;
  std::vector<uint64_t> touched;
  for (const outgoing& o : box) {
    const uint64_t key = clientkey(o.to);
    auto found = lanes_.find(key);
    // With no lane for A or B, a box of A1, a 5 ms wait for A, A2, B1 sends A1 and B1 at once; the
    // wait opens A's lane, A2 queues in it, and its timer is set 5 ms after the send.
    if (found == lanes_.end() && !iswait(o)) {
      atonce.push_back(&o);
      continue;
    }
    lane& l = found == lanes_.end() ? lanefor(key, o.to) : found->second;
    // The last entry carries this run's number if the lane was touched before in this flush, so a
    // key is listed once.
    if (l.queue.empty() || l.queue.back().run != run) touched.push_back(key);
    if (iswait(o)) {
      l.queue.push_back({{}, o.wait, run});
    } else {
      l.queue.push_back({o.text, 0, run});
      ++l.messages;
    }
  }
  // This goes out before the clock is read, so that new waits are counted from after the messages
  // they follow.
  to.sendrun(atonce);
  const int64_t now = now_();
  for (uint64_t key : touched) {
    lane& l = lanes_[key];
    trim(l);
    if (l.due >= 0) continue;    // its wait was running already
    std::vector<outgoing> none;  // a new lane begins with its wait
    // A lane whose queue is empty after its wait was taken stays in the table until the timer
    // fires, so that a later message still queues behind that wait.
    if (const int wait = advance(l, none)) schedule(key, l, now + wait * millisecond);
    else lanes_.erase(key);
  }
}

void pacedoutbox::trim(lane& l) {
  // With runs of 4000 and 200 messages, 4200 is over 4096, so the 4000 go and 200 stay. The last
  // run has another number than the oldest, which stops the inner loop before the queue is empty.
  while (l.messages > mostqueued && l.queue.front().run != l.queue.back().run) {
    const uint64_t oldest = l.queue.front().run;
    while (l.queue.front().run == oldest) {
      if (l.queue.front().wait == 0) --l.messages;
      l.queue.pop_front();
    }
    dropped_.add(now_() / millisecond);
  }
}

// An entry with wait 0 is a message, even if its text is empty. From M1, wait 1, wait 2, M2 this
// moves M1 out, returns 3 and leaves M2 at the head.
int pacedoutbox::advance(lane& l, std::vector<outgoing>& out) {
  while (!l.queue.empty() && l.queue.front().wait == 0) {
    out.push_back({l.to, std::move(l.queue.front().text), 0});
    l.queue.pop_front();
    --l.messages;
  }
  int wait = 0;
  while (!l.queue.empty() && l.queue.front().wait > 0) {
    wait += l.queue.front().wait;
    l.queue.pop_front();
  }
  return wait;
}

void pacedoutbox::schedule(uint64_t key, lane& l, int64_t due) {
  // A due time of 0 or more marks the lane's wait as running, and flush then sets no second timer
  // for it.
  l.due = due;
  timers_.push({due, key});
}

void pacedoutbox::sendowned(std::vector<outgoing>& out, sender& to) {
  if (out.empty()) return;
  // The pointers are taken once `out` is complete, since a growing vector would move its elements.
  std::vector<const outgoing*> run;
  run.reserve(out.size());
  for (const outgoing& o : out) run.push_back(&o);
  to.sendrun(run);
}

void pacedoutbox::senddue(sender& to) {
  std::lock_guard<std::mutex> hold(lock_);
  sendlocked(to);
}

void pacedoutbox::sendlocked(sender& to) {
  const int64_t now = now_();
  dropped_.report(now / millisecond);
  std::vector<outgoing> out;
  std::vector<std::pair<uint64_t, int>> waiting;  // (destination, its next wait)
  while (!timers_.empty() && timers_.top().first <= now) {
    const uint64_t key = timers_.top().second;
    timers_.pop();
    auto found = lanes_.find(key);
    if (found == lanes_.end()) continue;
    if (const int wait = advance(found->second, out)) waiting.push_back({key, wait});
    else lanes_.erase(found);
  }
  sendowned(out, to);
  // The next waits start once what came before them has gone.
  const int64_t sent = out.empty() ? now : now_();
  // The lanes were kept in the loop above, so the lookup finds them. A run sent by 7 ms with a
  // next wait of 5 is due at 12 ms, however late its timer was served.
  for (auto [key, wait] : waiting) schedule(key, lanes_[key], sent + wait * millisecond);
}

int64_t pacedoutbox::nextdue() {
  std::lock_guard<std::mutex> hold(lock_);
  return timers_.empty() ? -1 : timers_.top().first;
}

void pacedoutbox::sendall(sender& to, int withinms) {
  const int64_t deadline = now_() + int64_t(withinms) * millisecond;
  for (;;) {
    // nextdue and senddue take the lock themselves, so other threads can flush while this one
    // sleeps.
    const int64_t due = nextdue();
    if (due < 0) return;
    if (due > deadline) break;
    const int64_t now = now_();
    if (due > now) std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
    senddue(to);
  }
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<outgoing> out;
  // Waits are skipped here. Order holds within a lane; the order between lanes is that of the hash
  // table.
  for (auto& [key, l] : lanes_) {
    for (entry& e : l.queue)
      if (e.wait == 0) out.push_back({l.to, std::move(e.text), 0});
  }
  lanes_.clear();
  timers_ = {};
  sendowned(out, to);
}

void pacedoutbox::clear() {
  std::lock_guard<std::mutex> hold(lock_);
  lanes_.clear();
  timers_ = {};
}

size_t pacedoutbox::queued() {
  std::lock_guard<std::mutex> hold(lock_);
  size_t n = 0;
  for (const auto& [key, l] : lanes_) n += l.messages;
  return n;
}

long pacedoutbox::droppedruns() {
  std::lock_guard<std::mutex> hold(lock_);
  return dropped_.total();
}
