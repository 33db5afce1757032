#include "supervisor.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "autosave.h"
#include "crashhandler.h"
#include "eventloop.h"
#include "planetload.h"
#include "playerfile.h"
#include "protocol.h"
#include "publish.h"
#include "shipload.h"
#include "shipsave.h"
#include "shutdown.h"
#include "tick.h"
#include "world.h"
#include "worldlists.h"
#include "worldlock.h"

namespace {
// Every online player fetches the map of its area again from `folder`; its ship and planet
// indexes are stale after the reload and are bound again from its area by the player tick.
void republishareas(const std::string& folder) {
  for (long i = 1; i <= players.size(); ++i) {
    player& p = players[i];
    if (p.id == 0) continue;
    publishmap(folder, p.area);  // a failing copy changes nothing; the message goes all the same
    sendtext(p.id, "getship " + p.area);
    p.curship = 0;
    p.curplanet = 0;
  }
}
// Whether the shutdown's saves all succeeded: the program's exit status says so.
bool shutdownsaved = true;
}  // namespace

void autosave() {
  if (!timerpassed(savetimer, savetimer2)) return;
  if (initships != 0 || initplanets != 0 || initwarpgates != 0 || initsystems != 0) return;
  // The texts now; the files are written once the pass has let the world go.
  holdautosave(autosavebatch());
  savetimer2 = now();
}

void reloadwarpgates() {
  if (initwarpgates != 1) return;
  loadwarpgates();
  initwarpgates = 0;
}

void reloadsystems() {
  if (initsystems != 1) return;
  loadsystems();
  initsystems = 0;
}

void reloadplanets() {
  if (initplanets != 1) return;
  pausetimer2 = now();
  pausesystem = 1;
  loadplanets();
  republishareas("planets");
  for (player& p : players) p.curplanet = 0;  // offline leftovers too: the table may be shorter
  initplanets = 0;
  pausesystem = 0;
}

void reloadships() {
  if (initships != 1) return;
  save();
  loadships();
  republishareas("ships");
  // The reload may order the ships otherwise: a console held by its ship's index now
  // names another ship's console, so every player steps away from the one in use, and no
  // record (offline leftovers too) keeps a ship index the new table may not have.
  for (player& p : players) {
    p.console = 0;
    p.consoleship = 0;
    p.curship = 0;
  }
  initships = 0;
}

namespace {
void pausefallback(const tickcontext&) {
  if (timerpassed(pausetimer, pausetimer2) && pausesystem == 1) {
    pausesystem = 0;
    pausetimer2 = now();
  }
}

void shutdowncheck(const tickcontext&) {
  if (stoprequested() && booting != 1) shutdownsaved = shutdownworld();
}

// clang-format off
#define ROW(step) passrow{#step, step, __LINE__}
#define ROWOF(step) passrow{#step, [](const tickcontext&) { step(); }, __LINE__}
// One pass of the world, in its order; each row's line is where the crash log places it.
const passrow rows[] = {
    ROW(missionopen),
    ROW(missionrun),
    ROW(shipmove),
    ROW(shiphandle),
    ROW(npcrun),
    ROW(consolerun),
    ROW(repairrun),
    ROW(asteroidfix),
    ROW(pausefallback),
    ROW(playertick),
    ROWOF(autosave),
    ROWOF(reloadwarpgates),
    ROWOF(reloadsystems),
    ROWOF(reloadplanets),
    ROWOF(reloadships),
    ROW(shutdowncheck),
};
#undef ROWOF
#undef ROW
// clang-format on
}  // namespace

std::span<const passrow> supervisorrows() { return rows; }

bool supervisorpass(const tickcontext& tick) {
  for (const passrow& row : rows) {
    setcrashline(row.line);
    row.run(tick);
  }
  return booting == 1;
}

bool supervisorpass() { return supervisorpass(livecontext()); }

void threadmanager() {
  prepareerrorstack();
  std::thread(eventloop, 0).detach();
  for (;;) {
    outbox box;
    if (!crashing()) {
      worldhold hold;
      bool ending = false;
      if (!crashing()) {
        deferredsends deferred(box);
        ending = supervisorpass();
      }
      if (ending) {
        // The world stays held, so no further command runs while the program ends.
        flush(box);
        sendallpaced();  // what the paced outbox still holds, "disconnected" included
        std::fflush(nullptr);
        // The socket closes with the process: closing it here would pull it from under the
        // event thread, which may be waiting for a datagram outside the world lock.
        ::_exit(shutdownsaved ? 0 : 1);
      }
    }
    flush(box);
    writeautosave();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}
