/*
 * Holds the sender in use in an atomic pointer, null standing for the UDP one; release and acquire
 * let other threads see it fully built.
 */
#include "sender.h"

#include <atomic>

#include "udpsender.h"

namespace {
std::atomic<sender*> inuse{nullptr};
}  // namespace

void sender::sendrun(outrun run) {
  for (const outgoing* o : run) send(o->to, o->text);
}

sender& currentsender() {
  sender* s = inuse.load(std::memory_order_acquire);
  return s ? *s : udp();
}

void usesender(sender* s) { inuse.store(s, std::memory_order_release); }
