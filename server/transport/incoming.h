// What comes in: every turn the event loop empties the server socket (up to a bound), and
// each datagram read is let through only within its sender's share (share.h); the loop runs
// one of those let through a turn. So a flood costs a read and a look-up a datagram and never
// fills the socket's buffer in front of everybody else's datagrams.
#pragma once
#include "serversocket.h"

// Reads what the socket holds, without waiting and with no lock needed; false when nothing is
// left to take.
bool readincoming();
// The next datagram whose sender had a token left for it (the world lock held: it finds the
// client records); the others read so far are dropped unread and counted in the log once a
// minute. False when nothing is left to take.
bool nextincoming(received& r);
// Datagrams dropped over their sender's share so far.
long droppedovershare();
// Forgets what was read and not taken (a fresh world).
void clearincoming();
