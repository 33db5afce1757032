#include "incoming.h"

#include <deque>
#include <vector>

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
std::deque<received> waiting;  // let through, in the order they came
minutelog overshare("datagrams over their sender's share dropped");

// Measures what was read against the senders' shares (the world lock held).
void admit(int64_t at) {
  for (received& r : unread) {
    const int32_t id = clientfor(r.from);
    if (id == 0) continue;  // every record in use
    if (takeshare(clients[id].share, at)) {
      waiting.push_back(std::move(r));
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
  for (size_t read = 0; read < mostread && waiting.size() + unread.size() < mostwaiting;) {
    const size_t got = readsocket(unread);
    read += got;
    if (got < readbatch) break;  // the socket is empty
  }
  return !unread.empty() || !waiting.empty();
}

bool nextincoming(received& r) {
  const int64_t at = now();
  admit(at);
  overshare.report(at);
  if (waiting.empty()) return false;
  r = std::move(waiting.front());
  waiting.pop_front();
  return true;
}

long droppedovershare() { return overshare.total(); }

void clearincoming() {
  unread.clear();
  waiting.clear();
}
