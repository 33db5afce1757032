/*
 * Ties the worker pool, the address limiter and the hold queue together. startpasswordwork marks
 * the client busy and submits its job, and holdbehindwork then queues what the client sends.
 * finishpasswordwork runs the completion, which releases the client and replays its texts through
 * the command chain.
 */
#include "passwordchecks.h"

#include <utility>

#include "chain.h"
#include "command.h"
#include "holdqueue.h"
#include "loginlimit.h"
#include "protocol.h"
#include "world.h"

namespace {
passwordpool* workers = nullptr;
addresslimiter* limiter = nullptr;
holdqueues held;

uint32_t senderaddress(int32_t client) {
  const ::client* c = clients.find(client);
  // Clients without a record share the bucket of address 0.
  return c ? c->address.sin_addr.s_addr : 0;
}

// Runs what `client` sent while its work was in flight, until it has none left or one of
// them starts new work.
void runheld(int32_t client) {
  std::string text;
  while (held.next(client, text)) {
    command cmd = commandfrom(client, text);
    runchain(cmd);
  }
}
}  // namespace

void usepasswordworkers(passwordpool* pool, addresslimiter* l) {
  workers = pool;
  limiter = l;
  setclientinuse(pool ? clienthaswork : nullptr);
}

int passwordwakefd() { return workers ? workers->wakefd() : -1; }

bool startpasswordwork(int32_t client, passwordjob job) {
  job.client = client;
  if (!workers) {
    workpasswordjob(job);
    if (job.done) job.done(job);
    return true;
  }
  if (!passwordworkallowed(client)) return false;
  auto done = std::move(job.done);
  job.done = [done = std::move(done)](passwordjob& j) {
    if (done) done(j);
    // The order matters: the job's own reply goes out first, and next yields nothing until end has
    // cleared the busy mark.
    held.end(j.client);
    runheld(j.client);
  };
  held.begin(client);
  if (workers->submit(std::move(job))) return true;
  // A refused job has no completion to clear the mark, so it is cleared here, or the client's
  // datagrams would be held for good.
  held.end(client);
  return false;
}

bool passwordworkallowed(int32_t client) { return !limiter || limiter->allows(senderaddress(client), limiterclock()); }

void spendpasswordcheck(int32_t client) {
  if (limiter) limiter->spend(senderaddress(client), limiterclock());
}

bool holdbehindwork(int32_t client, const std::string& text) {
  if (!held.busy(client)) return false;
  held.hold(client, text);  // beyond the bound the datagram is dropped
  return true;
}

bool clienthaswork(int32_t client) { return held.inuse(client); }

void finishpasswordwork() {
  if (workers && workers->held() > 0) workers->finish();  // most turns: no system call
}
