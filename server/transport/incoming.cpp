#include "incoming.h"

#include <vector>

#include "clientindex.h"
#include "clients.h"
#include "incomingqueue.h"
#include "minutelog.h"
#include "shutout.h"
#include "world.h"

namespace {
// The most datagrams one turn reads, and the most of the signed-in senders' that wait let
// through: beyond them the socket's own buffer holds the rest. Those of senders not signed in
// are bounded by the budget instead, so a crowd of them never stops the reading.
constexpr size_t mostread = 4096;
constexpr size_t mostwaiting = 4096;

// Used by the event loop alone.
std::vector<received> unread;  // read, not yet measured against their shares
incomingqueue waiting;
std::vector<char> signedin;  // per client record: a player or an account is bound to it
minutelog overshare("datagrams over their sender's share dropped");
minutelog overbudget("datagrams of senders not signed in dropped over the server's budget");

void marksignedin() {
  signedin.assign(size_t(clients.size()) + 1, 0);
  for (const player& p : players)
    if (p.id > 0 && size_t(p.id) < signedin.size()) signedin[size_t(p.id)] = 1;
  for (const account& a : accounts)
    if (a.id > 0 && size_t(a.id) < signedin.size()) signedin[size_t(a.id)] = 1;
}

// Measures what was read against the senders' shares and the budget (the world lock held).
void admit(int64_t at) {
  if (unread.empty()) return;
  marksignedin();
  for (received& r : unread) {
    const sockaddr_in from = r.from;
    const int32_t known = clientknown(from);
    const bool isin = known > 0 && size_t(known) < signedin.size() && signedin[size_t(known)];
    // A known sender is heard (its record the last to be taken over) once it is let through.
    share* own = known > 0 ? &clients[known].share : nullptr;
    const auto record = [&from]() -> share* {
      const int32_t id = clientfor(from);
      return id > 0 ? &clients[id].share : nullptr;
    };
    switch (waiting.admit(std::move(r), clientkey(from), isin, own, record, at)) {
      case incomingqueue::verdict::through:
        if (known > 0) clientfor(from);
        break;
      case incomingqueue::verdict::overshare:
        overshare.add(at);
        shutout(from, at, at + shutoutms);
        break;
      case incomingqueue::verdict::overbudget:
        overbudget.add(at);
        break;
      case incomingqueue::verdict::norecord:
        break;  // every record in use
    }
  }
  unread.clear();
}
}  // namespace

void readmore() {
  for (size_t read = 0; read < mostread && waiting.signedwaiting() + unread.size() < mostwaiting;) {
    const size_t got = readsocket(unread);
    read += got;
    if (got < readbatch) break;  // the socket is empty
  }
}

bool readincoming() {
  letin(now());
  readmore();
  return !unread.empty() || waiting.waiting() > 0;
}

bool nextincoming(received& r) {
  const int64_t at = now();
  admit(at);
  overshare.report(at);
  overbudget.report(at);
  return waiting.next(r);
}

long droppedovershare() { return overshare.total(); }

long droppedoverbudget() { return overbudget.total(); }

void clearincoming() {
  unread.clear();
  waiting.clear();
}
