#include "basescreens.h"

#include "frame.h"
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
      if (c.screens.runaccountmenu) c.screens.runaccountmenu(c);
      break;
    case basescreen::playermenu:
      if (c.screens.runplayermenu) c.screens.runplayermenu(c);
      break;
    case basescreen::game:
      if (c.screens.rungame) c.screens.rungame(c);
      break;
  }
  // A base screen never closes; one that has returned is held by plain frames.
  screenloop(c, screen == basescreen::title ? framekind::nodispatch : framekind::full, [] { return true; });
}

}  // namespace

int runbasescreens(clientstate& c, basescreen first) {
  basescreen next = first;
  for (;;) {
    // In the game the server's pings must keep coming; the watch starts on entry.
    c.ingame = next == basescreen::game;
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
