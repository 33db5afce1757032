// The command being run: what the sender sent, what the chain has made of it, and who acts.
// The chain hands it to every handler it runs; a handler reads nothing else of the loop.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "world.h"

struct command {
  int32_t clientid = 0;  // the sender's client record
  std::string data94;    // the message text; the chain's tests read it, some links cut it
  std::string data92;    // the argument of a prefix command
  // The fields of a patterned command: element 0 the whole match, then groups 1, 2, ...
  std::vector<std::string> fields;
  // The acting player: the sender's latest player record as the chain starts (0: none).
  int32_t playerindex = 0;
  // The acting account: the sender's latest account record as the account links begin
  // (0: none).
  int32_t accountindex = 0;

  player* actingplayer() const { return players.find(playerindex); }
  account* actingaccount() const { return accounts.find(accountindex); }
};

// The command of one message from client record `clientid`, its acting player and account
// looked up.
command commandfrom(int32_t clientid, std::string text);
