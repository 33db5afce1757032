// What comes in: the datagrams read from the server socket a batch at a time, each let
// through only within its sender's share (share.h); the event loop takes one a turn.
#pragma once
#include "serversocket.h"

// Reads the socket when everything read before has been taken; false when nothing is left to
// take and nothing was waiting. No lock is needed.
bool readincoming();
// The next datagram read whose sender has a token left (the world lock held: it finds the
// client record); those before it without one are dropped unread and counted in the log once
// a minute. False when nothing read is left.
bool nextincoming(received& r);
// Datagrams dropped over their sender's share so far.
long droppedovershare();
// Forgets what was read and not taken (a fresh world).
void clearincoming();
