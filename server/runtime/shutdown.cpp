/*
 * Turns a stop signal into a flag that the supervisor polls, so the world is saved outside signal
 * context.
 */
#include "shutdown.h"

#include <csignal>

#include "admin.h"
#include "playerfile.h"
#include "protocol.h"
#include "shipsave.h"
#include "world.h"
#include "worldlists.h"

namespace {
volatile std::sig_atomic_t stopsignal = 0;

void onstopsignal(int) { stopsignal = 1; }
}  // namespace

bool shutdownworld() {
  bool saved = true;
  for (long i = 1; i <= players.size(); ++i) {
    if (!savedwithworld(players[i])) continue;
    if (players[i].id != 0) {
      sendtext(players[i].id, "status The server is going down for a restart.");
      sendtext(players[i].id, "disconnected");
    }
    // The save stands left of && so that it runs even after an earlier one failed.
    saved = saveplayer(int32_t(i)) && saved;
  }
  saved = saveasteroids() && saved;
  saved = save() && saved;
  // Makes supervisorpass return true and keeps shutdowncheck from repeating this.
  booting = 1;
  return saved;
}

void installstopsignals() {
  // The flags stay zero, without SA_RESTART, so a blocking call may end with EINTR.
  struct sigaction action {};
  action.sa_handler = onstopsignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool stoprequested() { return stopsignal != 0 || bootallrequest != 0; }
