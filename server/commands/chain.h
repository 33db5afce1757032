// The command chain: every client command as one link of a fixed table, tested in order.
// Every link is tested whether or not an earlier one succeeded; a link that takes its
// argument with C or C2 empties the text, so no later link succeeds on it.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

#include "patterns.h"

// How a link recognises its keyword and what it hands on.
enum class kind {
  E,        // the whole text equals the keyword; the text stays
  Ec,       // the whole text equals the keyword; it goes to data92 and the text is emptied
  C,        // the text begins with the keyword; the argument goes to data92, the text is emptied
  C2,       // as C, but the keyword must be followed by a blank
  K,        // the text begins with the keyword; the text becomes the argument (also in data92)
  M,        // the text begins with the keyword and fits the command's pattern; fields split
  CM,       // as C, and the argument fits the account pattern; fields split
  KM,       // as K, and the argument fits the destination pattern; fields split
  refresh,  // every text: the idle time of the sender's players
  rebind,   // the sender's binding is worked out again for the account links
};

// Which senders a link runs for.
enum class binding {
  any,      // every sender
  player,   // a sender bound to an online player (as it was before the chain ran)
  admin,    // a player, and honoured only when it holds "administration staff"
  builder,  // a player, and honoured only when it holds "builder staff"
  account,  // a sender bound to an account (as worked out by the rebind link)
};

struct chainlink {
  std::string_view keyword;
  kind test;
  binding who;
  void (*handler)();
  const commandpattern* pattern;  // M, CM, KM
  int line;                       // where the link stands, for the crash log
};

// The chain in its order.
std::span<const chainlink> commandchain();

// Runs `data94` from sender `clientid` through the chain.
void runchain();
// Runs it through any chain (tests give their own handlers).
void runchain(std::span<const chainlink> chain);

// Called with each link whose handler is about to run (tests and the fuzz target watch the
// chain through it); nullptr for none.
using linkobserver = void (*)(const chainlink& link);
void setlinkobserver(linkobserver observer);

