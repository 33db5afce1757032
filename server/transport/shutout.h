// Senders over their share are shut out for a while in the kernel: a filter on the server
// socket drops their datagrams before they are queued, so that a flood costs the event loop
// nothing, not even a read, and cannot fill the socket's buffer in front of everybody else.
// What a shut-out sender sends meanwhile is not counted (the kernel drops it unseen); each
// shutting out is.
#pragma once
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>

// Shuts `from` out of the server socket from `nowms` until `untilms` (the clock of now()). At
// most `mostshutout` senders are shut out at once; beyond them a sender is only dropped as it
// is read. The kernel's filter follows the list at most every 50 ms, the first change at once.
constexpr size_t mostshutout = 256;
void shutout(const sockaddr_in& from, int64_t nowms, int64_t untilms);
// Lets in again every sender whose time is over at `nowms`.
void letin(int64_t nowms);
// Senders shut out now; how many times a sender was shut out so far.
size_t shutoutnow();
long shutouts();
