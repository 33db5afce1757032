/*
 * Pairs each global pattern with its expression in a local table and compiles those that are not
 * compiled yet, so the handlers' shared patterns are ready before commands are split.
 */
#include "patterns.h"

namespace patterns {
commandpattern newsystem, newladder, newcargolift, pm, newsound, newdeck, newairlock, newdoor, newwall,
    newroom, teleport, newship2, place, dest, walk, acc;
}

bool compilepatterns() {
  // The reference makes compile act on the global itself, not on a copy. Each bracketed group is
  // one field, numbered from 1: newsystem yields six.
  struct entry {
    commandpattern& global;
    const char* expression;
  };
  // The field syntax of the patterned commands.
  const entry table[] = {
      {patterns::newsystem, "newsystem(.*),(.*),(.*),(.*),(.*),(.*)"},
      {patterns::newladder, "newladder(.*),(.*),(.*),(.*)"},
      {patterns::newcargolift, "newcargolift(.*),(.*),(.*),(.*)"},
      {patterns::pm, "pm(.*)_(.*)"},
      {patterns::newsound, "newsound(.*),(.*),(.*),(.*)"},
      {patterns::newdeck, "deck(.*),(.*),(.*)"},  // finds "deck" inside "newdeck..."
      {patterns::newairlock, "newairlock(.*),(.*),(.*)"},
      {patterns::newdoor, "newdoor(.*),(.*),(.*),(.*),(.*),(.*)"},
      {patterns::newwall, "newwall(.*),(.*),(.*),(.*),(.*)"},
      {patterns::newroom, "newroom(.*)_(.*)_(.*)_(.*)_(.*)_(.*)_(.*)_(.*)_(.*)"},
      {patterns::teleport, "teleport(.*),(.*)"},
      {patterns::newship2, "newship(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*)"},
      {patterns::place, "place(.*),(.*),(.*)"},
      {patterns::dest, "dest(.*),(.*),(.*)"},
      {patterns::walk, "walk(.*),(.*),(.*),(.*),(.*)"},
      {patterns::acc, "account(.*),(.*)"},
  };
  bool ok = true;
  // compile stands before ok in the condition, so after one failure the later rows are still
  // compiled.
  for (const entry& e : table)
    if (!e.global.compiled()) ok = e.global.compile(e.expression) && ok;
  return ok;
}
