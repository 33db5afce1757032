#include "startup.h"

#include "crashhandler.h"
#include "patterns.h"
#include "planetload.h"
#include "protocol.h"
#include "settings.h"
#include "shutdown.h"
#include "shipload.h"
#include "staletemps.h"
#include "world.h"
#include "worldlists.h"

void loadworld() {
  loadships();
  loadplanets();
  loadsystems();
  loadskills();
  loadasteroids();
  loadwarpgates();
  loadbans();
}

bool startserver() {
  // Globals, fixed tables, the empty world tables and the pause and autosave timer pairs.
  initworld();
  compilepatterns();
  installerrorhandler();
  installstopsignals();
  prepareerrorstack();
  readsettings();
  removestaletemps();
  if (!openserver(port)) return false;
  loadworld();
  return true;
}
