/*
 * Runs the base screens from one loop, with exceptions as the transitions: a body throws the next
 * screen or an exit code, and the loop catches it once the frames above are unwound.
 */
#include "basescreens.h"

#include "titlemenu.h"

void enterbasescreen(clientstate&, basescreen screen) { throw basescreenentry{screen}; }

void endprogram(clientstate&, int code) { throw programend{code}; }

namespace {

void runbody(clientstate& c, basescreen screen) {
  switch (screen) {
    case basescreen::title:
      runmainmenu(c);
      break;
    case basescreen::accountmenu:
      c.screens.runaccountmenu(c);
      break;
    case basescreen::playermenu:
      c.screens.runplayermenu(c);
      break;
    case basescreen::game:
      c.screens.rungame(c);
      break;
  }
}

}  // namespace

int runbasescreens(clientstate& c, basescreen first) {
  basescreen next = first;
  for (;;) {
    // In the game the server's pings must keep coming; the watch starts on entry.
    c.ingame = next == basescreen::game;
    // Set afresh for each body, so silence during the screen before does not count.
    c.lastheard = c.now();
    try {
      runbody(c, next);
    } catch (const basescreenentry& e) {
      next = e.screen;
    } catch (const programend& e) {
      return e.code;
    }
  }
}
