// Enter where the player stands, and the cargo-lift ride it starts. A tram ride and the wait for
// a lift poll the connection, which may reload the map: each tram is looked up afresh.
#include "actions.h"

#include <cstdlib>

#include "clientstate.h"
#include "connection.h"
#include "frame.h"
#include "gameplace.h"
#include "shipmodel.h"
#include "walking.h"

namespace {

constexpr int64_t liftstartwait = 300;  // ms between a lift's start sound and its ride

void ridetrams(clientstate& c) {
  for (int64_t n = 1; n <= c.trams.size(); ++n) {
    // A copy, because the ride may reload the map and replace the table; the loop reads the size
    // again each turn for the same reason.
    tram t = c.trams[n];
    if (c.posx == t.x && c.posy == t.y && c.posz == t.z) {
      ridetram(c, t.maxx, t.maxy, t.maxz);
    } else if (c.posx == t.maxx && c.posy == t.maxy && c.posz == t.maxz) {
      ridetram(c, t.x, t.y, t.z);
    }
  }
}

void startlifts(clientstate& c) {
  for (const cargolift& l : c.cargolifts) {
    // Only an active lift in the player's own column counts, with the player's deck within its
    // range.
    if (l.active != 1 || l.x != c.posx || l.y != c.posy || c.posz < l.z || c.posz > l.maxz) continue;
    bool lower = c.posz == l.z;
    bool upper = c.posz == l.maxz;
    if (!lower && !upper) continue;
    // This only sets the goal, and liftturn does the moving. A lift from deck 2 to deck 5 sends a
    // player on 2 to 5, and one on 5 to 2.
    c.targetz = lower ? l.maxz : l.z;
    c.fsl().fslSoundPlay(c.liftstartsound);
    waitms(c, liftstartwait);
    c.fsl().fslSoundPlay(c.liftsound);
  }
}

void workdoors(clientstate& c) {
  for (int64_t n = 1; n <= c.doors.size(); ++n) {
    const door& d = c.doors[n];
    // The player must stand one step from the door, not in it: along y for side 0, along x for
    // side 1. A side 0 door at y 10 is worked from y 9 or 11.
    bool counts = (d.side == 0 && d.x == c.posx && d.z == c.posz && std::llabs(c.posy - d.y) == 1) ||
                  (d.side == 1 && d.y == c.posy && d.z == c.posz && std::llabs(c.posx - d.x) == 1);
    // The door is named by its place in the table, counted from 1, so the order of c.doors
    // matters.
    if (counts) sendmessage(c, (d.open == 0 ? "dooropen " : "doorclose ") + inttext(n));
  }
}

}  // namespace

void liftturn(clientstate& c) {
  freesl& fsl = c.fsl();
  auto liftsounding = [&] { return fsl.fslSoundIsPlaying(c.liftstartsound) || fsl.fslSoundIsPlaying(c.liftsound); };
  // The lift's sounds keep a ride alive: once neither plays, the goal falls back to the player's
  // own deck and the ride is over.
  if (!liftsounding()) c.targetz = c.posz;
  if (passed(c, c.liftsteptimer, c.liftsteptimer2) && c.posz != c.targetz && !areafilesmissing(c)) {
    if (!liftsounding()) fsl.fslSoundPlay(c.liftsound);
    c.posz = toward(c.posz, c.targetz);
    // Each deck is reported as it is reached, so a ride from 2 to 5 sends decks 3, 4 and 5.
    sendmessage(c, "place" + inttext(c.posx) + "," + inttext(c.posy) + "," + inttext(c.posz));
    if (c.posz == c.targetz) {
      fsl.fslSoundStop(c.liftsound);
      fsl.fslSoundPlay(c.liftstopsound);
    }
    c.liftsteptimer2 = c.now();
  }
}

void builddecklist(clientstate& c) {
  table<std::string>& v = c.viewlist;
  v.clear();
  for (const door& d : c.doors)
    if (d.z == c.posz) v.append("door located at " + xyz(d.x, d.y, d.z));
  for (const shipyard& s : c.shipyards)
    if (s.z == c.posz) v.append("shipyard located at " + xyz(s.x, s.y, s.z));
  // Listed at its two ends only: a lift from deck 2 to 5 does not appear on deck 3.
  for (const cargolift& l : c.cargolifts)
    if (l.z == c.posz || l.maxz == c.posz) v.append("a cargo lift is located at " + inttext(l.x) + ", " + inttext(l.y));
  for (const tram& t : c.trams) {
    // A tram with both stops on this deck gives one line, for the max stop.
    if (t.maxz == c.posz) {
      v.append("tram station is located at " + xyz(t.maxx, t.maxy, t.maxz));
    } else if (t.z == c.posz) {
      v.append("tram station is located at " + xyz(t.x, t.y, t.z));
    }
  }
  for (const ladder& l : c.ladders)
    if (l.z == c.posz) v.append("ladder located at " + xyz(l.x, l.y, l.z));
}

void action(clientstate& c) {
  // Emptied before the message goes out, so that entries from an earlier screen do not stay in
  // front of what the answer brings.
  for (table<std::string>* list : {&c.menuitems, &c.targetlist, &c.decklist, &c.objectlist, &c.functionlist,
                                   &c.pricelist, &c.shipnames, &c.dockshiplist, &c.shiptypelist})
    list->clear();
  sendmessage(c, "action");  // the server works its consoles where it knows the player to be
  // What follows reads the map's tables, so it is left out while this holds; the server has had
  // its message by then.
  if (holdforareafiles(c)) return;
  // Trams come first, so the checks below use the position the player has after a ride.
  ridetrams(c);
  startlifts(c);
  for (const shipyard& s : c.shipyards)
    if (s.x == c.posx && s.y == c.posy && s.z == c.posz) sendmessage(c, "shiplist");
  workdoors(c);
}
