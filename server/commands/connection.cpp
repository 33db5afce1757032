// "connecting": the handshake, answered every time it comes unless the address is banned.
#include "handlers.h"
#include "protocol.h"
#include "worldlists.h"

void handle::connecting(const command& cmd) {
  const client* sender = clients.find(cmd.clientid);
  if (!sender || isbanned(addresstext(sender->address.sin_addr.s_addr))) return;
  sendtext(cmd.clientid, "connected");
  pacewait(1);
  sendtext(cmd.clientid, "dir " + dir2);
}
