// "connecting": the handshake, answered every time it comes unless the address is banned.
#include "handlers.h"
#include "loopstate.h"
#include "protocol.h"
#include "worldlists.h"

void handle::connecting() {
  const client* sender = clients.find(clientid);
  if (!sender || isbanned(addresstext(sender->address.sin_addr.s_addr))) return;
  sendtext(clientid, "connected");
  pacewait(1);
  sendtext(clientid, "dir " + dir2);
}
