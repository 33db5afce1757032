// The values the event loop shares with the command handlers for one command. `data92`,
// `clientid`, `newplayer` and `newaccount` are world globals (world.h); the rest live here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "world.h"

extern std::string data94;  // the message text; the chain's tests read it, some links cut it
extern int64_t foundid;     // binding of the sender: 0 none, 1 an online player, 2 an account
// The fields of a patterned command: element 0 the whole match, then groups 1, 2, ...
extern std::vector<std::string> fields;
