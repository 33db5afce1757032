#include "passwordchecks.h"

#include <utility>

#include "chain.h"
#include "holdqueue.h"
#include "loginlimit.h"
#include "loopstate.h"
#include "protocol.h"
#include "world.h"

namespace {
passwordpool* workers = nullptr;
addresslimiter* limiter = nullptr;
holdqueues held;

uint32_t senderaddress(int32_t client) {
  const ::client* c = clients.find(client);
  return c ? c->address.sin_addr.s_addr : 0;
}

// Runs what `client` sent while its work was in flight, until it has none left or one of
// them starts new work.
void runheld(int32_t client) {
  std::string text;
  while (held.next(client, text)) {
    clientid = client;
    data94 = text;
    runchain();
  }
}
}  // namespace

void usepasswordworkers(passwordpool* pool, addresslimiter* l) {
  workers = pool;
  limiter = l;
  setclientinuse(pool ? clienthaswork : nullptr);
}

int passwordwakefd() { return workers ? workers->wakefd() : -1; }

bool startpasswordwork(passwordjob job) {
  job.client = clientid;
  if (!workers) {
    workpasswordjob(job);
    if (job.done) job.done(job);
    return true;
  }
  if (!passwordworkallowed()) return false;
  auto done = std::move(job.done);
  job.done = [done = std::move(done)](passwordjob& j) {
    clientid = j.client;
    if (done) done(j);
    held.end(j.client);
    runheld(j.client);
  };
  const int32_t client = clientid;
  held.begin(client);
  if (workers->submit(std::move(job))) return true;
  held.end(client);
  return false;
}

bool passwordworkallowed() { return !limiter || limiter->allows(senderaddress(clientid), limiterclock()); }

void spendpasswordcheck() {
  if (limiter) limiter->spend(senderaddress(clientid), limiterclock());
}

bool holdbehindwork(int32_t client, const std::string& text) {
  if (!held.busy(client)) return false;
  held.hold(client, text);  // beyond the bound the datagram is dropped
  return true;
}

bool clienthaswork(int32_t client) { return held.inuse(client); }

void finishpasswordwork() {
  if (workers) workers->finish();
}
