#include "incoming.h"

#include <vector>

#include "clients.h"
#include "minutelog.h"
#include "world.h"

namespace {
// Read by the event loop alone.
std::vector<received> batch;
size_t taken = 0;
minutelog overshare("datagrams over their sender's share dropped");
}  // namespace

bool readincoming() {
  if (taken < batch.size()) return true;
  taken = 0;
  return readsocket(batch);
}

bool nextincoming(received& r) {
  const int64_t at = now();
  while (taken < batch.size()) {
    received& next = batch[taken++];
    const int32_t id = clientfor(next.from);
    if (id == 0) continue;
    if (!takeshare(clients[id].share, at)) {
      overshare.add(at);
      continue;
    }
    r = std::move(next);
    return true;
  }
  overshare.report(at);
  return false;
}

long droppedovershare() { return overshare.total(); }

void clearincoming() {
  batch.clear();
  taken = 0;
}
