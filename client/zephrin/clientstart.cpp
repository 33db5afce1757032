#include "clientstart.h"

#include <iostream>

#include "basescreens.h"
#include "clienterror.h"
#include "clientlog.h"
#include "connection.h"
#include "netevent.h"
#include "shipmodel.h"
#include "speech.h"
#include "startsounds.h"

const char* const networkdowntext =
    "It would appear as if your internet connection is down. Please check your internet connection "
    "and try again. The program will not exit.";

void startstate(clientstate& c) {
  int64_t now = c.now();
  c.shottimer = 20;
  c.tramtimer = 200;
  c.liftsteptimer = 500;
  c.walktimer = 400;
  c.shottimer2 = c.tramtimer2 = c.liftsteptimer2 = c.walktimer2 = now;
  c.ambiencevolume = 100;
  c.roomambience = noslot;
  c.menupos = 0;
  for (table<std::string>* list :
       {&c.copylist, &c.menuitems, &c.targetlist, &c.pricelist, &c.decklist, &c.inventorylist, &c.statuslog,
        &c.dockshiplist, &c.shipnames, &c.shiptypelist, &c.viewlist, &c.objectlist, &c.messagelog, &c.functionlist,
        &c.skilllist, &c.playernames})
    list->clear();
  c.consolesounds.clear();
  compilemessagepatterns();
}

int clientstart(clientstate& c) {
  // 1. State, then the fatal-error handler before anything can fail.
  startstate(c);
  installclienterror(c);
  // 2. Positional sound.
  c.fsl().fslInit(0);
  c.fsl().fslInitSourceManager(1000000000);
  loadpositionalsounds(c);
  // 3. The screen reader and the key flags.
  screenreaderload(c);
  reportstart(c);
  c.keys = std::make_unique<keyinput>(*c.plat->keys);
  c.typing = std::make_unique<typist>(*c.keys, c.clock());
  // 4. The network layer.
  if (!c.plat->net->initnetwork()) {
    c.window().messagebox("error", networkdowntext);
    shutdownclient(c);
    return 1;
  }
  // 5. Plain sounds and the model tables.
  c.sounds().init();
  emptyshipmodel(c);
  // 6. The window that holds the keyboard focus. Without one there is no keyboard either:
  // a game that went on would be deaf to every key, so it ends, saying why.
  if (!c.window().openwindow("zephrinia", 100, 100, 100, 100)) {
    saynodisplay(c, c.window().failure());
    shutdownclient(c);
    return 1;
  }
  // 7. The plain slots and the probe's loop.
  loadplainslots(c);
  loadprobesound(c);
  // 8. The title menu; the program lives in the screens from here on.
  int code = runbasescreens(c, basescreen::title);
  shutdownclient(c);
  return code;
}

std::string nodisplayline(const std::string& why) {
  return "zephrin: no display to open the game's window on (" + why + "); start the game from a desktop session";
}

void saynodisplay(const clientstate& c, const std::string& why) {
  std::string line = nodisplayline(why);
  std::cout << line << std::endl;
  logline(c, line);
}

void shutdownclient(clientstate& c) {
  releaseallsounds(c);
  c.typing.reset();
  c.keys.reset();
  c.window().closewindow();
  closeconnection(c);
  if (c.plat->speech) c.plat->speech->Tolk_Unload();
}
