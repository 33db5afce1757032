// What comes in: every turn the event loop empties the server socket (up to a bound), and
// each datagram read is let through only within its sender's share (share.h); the loop runs
// one of those let through a turn, the senders taking turns. So a flood costs a read and a
// look-up a datagram, never fills the socket's buffer in front of everybody else's datagrams,
// and even a whole share at once waits behind the others.
#pragma once
#include "serversocket.h"

// Reads what the socket holds, without waiting and with no lock needed; false when nothing is
// left to take.
bool readincoming();
// The next datagram let through (the world lock held: it finds the client records): one
// sender's datagrams in the order they came, the senders with datagrams waiting in turn. Those
// read whose sender had no token left are dropped unread and counted in the log once a minute.
// False when nothing is left to take.
bool nextincoming(received& r);
// Datagrams dropped over their sender's share so far.
long droppedovershare();
// Forgets what was read and not taken (a fresh world).
void clearincoming();
