// Password work for the account commands, as the running server does it: on the password
// workers, limited per source address, with the sender's later datagrams held until the work
// has been completed, so that its replies keep the order of its commands.
//
// Until the event loop has turned the workers on (the handler tests), the work runs at once
// on the calling thread and nothing is limited or held.
#pragma once
#include <cstdint>
#include <string>

#include "passwordwork.h"

class addresslimiter;

// Turns the workers and the limiter on (the event loop's thread procedure does).
void usepasswordworkers(passwordpool* pool, addresslimiter* limiter);
// The workers' eventfd, to be polled beside the server socket; -1 when they are off.
int passwordwakefd();

// Starts `job` for client record `client`. Its completion (job.client is `client`) runs under
// the world lock in a later turn of the event loop (at once when the workers are off). False,
// and nothing runs, when the sender is over its limit or the workers are full: the caller
// answers as for a failed check.
bool startpasswordwork(int32_t client, passwordjob job);
// May `client` have password work now? (A sender over its limit is answered before anything
// is read for it.)
bool passwordworkallowed(int32_t client);
// A failed check or a hash spends one of the sender's checks.
void spendpasswordcheck(int32_t client);

// Is a datagram of `client` to be held (true: it was held or, beyond the bound, dropped)
// because work of the client is in flight?
bool holdbehindwork(int32_t client, const std::string& text);
// Does `client` have work in flight or datagrams held? Its record may not be reused.
bool clienthaswork(int32_t client);

// The event loop's part, under the world lock: completes the finished work and runs the
// datagrams its clients sent meanwhile.
void finishpasswordwork();
