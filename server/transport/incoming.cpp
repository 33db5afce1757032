#include "incoming.h"

#include <deque>
#include <unordered_map>
#include <vector>

#include "clientindex.h"
#include "clients.h"
#include "minutelog.h"
#include "shutout.h"
#include "world.h"

namespace {
// The most datagrams one turn reads, and the most that wait let through: beyond them the
// socket's own buffer holds the rest.
constexpr size_t mostread = 4096;
constexpr size_t mostwaiting = 4096;

// Used by the event loop alone.
std::vector<received> unread;  // read, not yet measured against their shares
// What was let through waits per sender, in the order it came, and the senders take turns: a
// burst from one sender (a whole share at once) waits behind the others' datagrams, not they
// behind it.
std::unordered_map<uint64_t, std::deque<received>> waiting;
std::deque<uint64_t> turns;  // the senders with datagrams waiting, the next to run first
size_t waitingcount = 0;
minutelog overshare("datagrams over their sender's share dropped");

void letthrough(received& r) {
  const uint64_t key = clientkey(r.from);
  std::deque<received>& queue = waiting[key];
  if (queue.empty()) turns.push_back(key);
  queue.push_back(std::move(r));
  ++waitingcount;
}

// Measures what was read against the senders' shares (the world lock held).
void admit(int64_t at) {
  for (received& r : unread) {
    const int32_t id = clientfor(r.from);
    if (id == 0) continue;  // every record in use
    if (takeshare(clients[id].share, at)) {
      letthrough(r);
    } else {
      overshare.add(at);
      shutout(r.from, at, at + shutoutms);
    }
  }
  unread.clear();
}
}  // namespace

bool readincoming() {
  letin(now());
  for (size_t read = 0; read < mostread && waitingcount + unread.size() < mostwaiting;) {
    const size_t got = readsocket(unread);
    read += got;
    if (got < readbatch) break;  // the socket is empty
  }
  return !unread.empty() || waitingcount > 0;
}

bool nextincoming(received& r) {
  const int64_t at = now();
  admit(at);
  overshare.report(at);
  if (turns.empty()) return false;
  const uint64_t key = turns.front();
  turns.pop_front();
  std::deque<received>& queue = waiting[key];
  r = std::move(queue.front());
  queue.pop_front();
  --waitingcount;
  if (queue.empty()) waiting.erase(key);
  else turns.push_back(key);
  return true;
}

long droppedovershare() { return overshare.total(); }

void clearincoming() {
  unread.clear();
  waiting.clear();
  turns.clear();
  waitingcount = 0;
}
