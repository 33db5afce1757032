// The command chain: every client command as one row of a fixed table, tested in order.
// Every row is tested whether or not an earlier one succeeded; a row that takes its argument
// and consumes the text empties it, so no later row succeeds on it.
//
// A new command is one row here (chain.cpp) and its handler (handlers.h and the file of its
// family).
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

#include "command.h"
#include "pattern.h"

// How a row recognises its keyword in the text (`data94`) and what it hands on.
enum class kind {
  exact,              // the whole text equals the keyword; the text stays
  exactconsumed,      // the whole text equals the keyword; it becomes data92 and the text is emptied
  prefix,             // the text begins with the keyword; the rest after one character is data92;
                      // the text is emptied
  prefixword,         // as prefix, but the keyword must be followed by a blank
  prefixkept,         // the text begins with the keyword; data92 as prefix, and the text becomes data92
  pattern,            // the text begins with the keyword and fits the row's pattern; fields split
  prefixpattern,      // as prefix, and data92 fits the row's pattern; fields split from it
  prefixkeptpattern,  // as prefixkept, and data92 fits the row's pattern; fields split from it
  refreshidle,        // no test: the idle time of every player record of the sender is renewed
  rebind,             // no test: the sender's binding is worked out again for the account rows
};

// Which senders a row runs for.
enum class binding {
  any,      // every sender
  player,   // a sender bound to an online player (as it was before the chain ran)
  admin,    // a player, and honoured only when it holds "administration staff"
  builder,  // a player, and honoured only when it holds "builder staff"
  account,  // a sender bound to an account (as worked out by the rebind row)
};

using commandhandler = void (*)(const command& cmd);

struct chainlink {
  std::string_view keyword;
  kind test;
  binding who;
  commandhandler handler;
  std::string_view patterntext;   // the field syntax of a patterned row (pattern kinds); else empty
  const commandpattern* pattern;  // compiled from patterntext once at start (compilepatterns)
  int line;                       // where the row stands, for the crash log
};

// The chain in its order.
std::span<const chainlink> commandchain();

// Runs the command through the chain.
void runchain(command& cmd);
// Runs it through any chain (tests give their own handlers).
void runchain(command& cmd, std::span<const chainlink> chain);

// Called with each row whose handler is about to run, and the command as the handler gets it
// (tests and the fuzz target watch the chain through it); nullptr for none.
using linkobserver = void (*)(const chainlink& link, const command& cmd);
void setlinkobserver(linkobserver observer);
