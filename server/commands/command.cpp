/*
 * Builds the command for one message and looks up its player and account.
 */
#include "command.h"

#include <utility>

command commandfrom(int32_t clientid, std::string text) {
  command c;
  c.clientid = clientid;
  c.data94 = std::move(text);
  c.playerindex = playerofclient(clientid);
  c.accountindex = accountofclient(clientid);
  return c;
}
