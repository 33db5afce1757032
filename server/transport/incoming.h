// What comes in: every turn the event loop empties the server socket (up to a bound), and
// each datagram read is let through only within its sender's share (share.h) and, when its
// sender is not signed in, within the server's budget for all such senders; the loop runs one
// of those let through a turn, the signed-in senders' first, the senders taking turns
// (incomingqueue.h). So a flood costs a read and a look-up a datagram, never fills the
// socket's buffer in front of everybody else's datagrams, even a whole share at once waits
// behind the others, and a crowd of strangers never holds a player's command.
#pragma once
#include "serversocket.h"

// Reads what the socket holds, without waiting and with no lock needed; false when nothing is
// left to take.
bool readincoming();
// Reads on what the socket holds, as readincoming does, between the turns' reads (the event
// loop's thread, while its sends go out).
void readmore();
// The next datagram let through (the world lock held: it finds the client records and who is
// signed in): a signed-in sender's while any waits, else one of a sender not signed in; one
// sender's datagrams in the order they came, the senders with datagrams waiting in turn. Those
// read whose sender had no token left, or that found the budget spent, are dropped unread and
// counted in the log once a minute.
// False when nothing is left to take.
bool nextincoming(received& r);
// Datagrams dropped over their sender's share so far.
long droppedovershare();
// Datagrams of senders not signed in dropped over the server's budget so far.
long droppedoverbudget();
// Forgets what was read and not taken (a fresh world).
void clearincoming();
