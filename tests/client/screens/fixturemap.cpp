/*
 * Holds the map text the walking and game tests share, and the steps that load it and run turns on
 * it. loadfixture writes the text as a file, loads sounds and map into the client state and places
 * the player; turnsuntil then drives that same state frame by frame.
 */
#include "fixturemap.h"

#include "screens.h"
#include "frame.h"
#include "game.h"
#include "startsounds.h"

// The length values are far edges, not sizes: the second room starts at x 7 with roomlengthx 12
// and covers 7 to 12.
const char* const fixturemap =
    "room\r\nroomx 0\r\nroomy 0\r\nroomz 1\r\nroomlengthx 5\r\nroomlengthy 10\r\nroomsound sounds/hum.ogg\r\n"
    "roomenv hall\r\nroomtype metal\r\nroomdesc A small hall.\r\nendroom\r\n"
    "room\r\nroomx 7\r\nroomy 0\r\nroomz 1\r\nroomlengthx 12\r\nroomlengthy 10\r\nroomsound sounds/wind.ogg\r\n"
    "roomtype grating\r\nendroom\r\n"
    "wall\r\nwallx 6\r\nwally 0\r\nwallz 1\r\nwalllength 10\r\nwallside 1\r\nendwall\r\n"
    "door\r\ndoorx 3\r\ndoory 0\r\ndoorz 1\r\ndoorside 1\r\ndooropensound sounds/dooropen.ogg\r\n"
    "doorclosesound sounds/doorclose.ogg\r\nenddoor\r\n"
    "ladder\r\nladderx 0\r\nladdery 0\r\nladderz 1\r\nladderlength 5\r\nendladder\r\n"
    "tram\r\ntramx 4\r\ntramy 0\r\ntramz 1\r\ntrammaxx 9\r\ntrammaxy 0\r\ntrammaxz 1\r\nendtram\r\n"
    "cargolift\r\ncargoliftx 5\r\ncargolifty 0\r\ncargoliftz 1\r\ncargoliftmaxz 3\r\nendcargolift\r\n"
    "shipyard\r\nshipyardx 10\r\nshipyardy 0\r\nshipyardz 1\r\nendshipyard\r\n"
    "soundpoint\r\nsoundpointx 15\r\nsoundpointy 0\r\nsoundpointz 1\r\nsoundpointsound sounds/fountain.ogg\r\nendsoundpoint\r\n";

void loadfixture(screenrig& r) {
  r.makefile("downloads/deck.ship", fixturemap);
  r.makefile("sounds/metal/step1.ogg");
  r.makefile("sounds/metal/step2.ogg");
  r.makefile("sounds/grating/step1.ogg");
  loadpositionalsounds(r.c);
  loadplainslots(r.c);
  // Has to match downloads/deck.ship above and be set before loadshipmap, which gets only the
  // client state.
  r.c.loadedship = "deck";
  loadshipmap(r.c);
  r.c.posx = 2;
  r.c.posy = 0;
  r.c.posz = 1;
  // Equal to posz, so no deck change is under way when a test begins.
  r.c.targetz = 1;
}

bool turnsuntil(screenrig& r, const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    framestart(r.c, framekind::full);
    gameturn(r.c);
    frameend(r.c);
  }
  // Asked once more, since the last turn may have brought it.
  return done();
}

void turns(screenrig& r, int n) {
  turnsuntil(
      r, [] { return false; }, n);
}
