#include "startup.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

#include "crashhandler.h"
#include "patterns.h"
#include "planetload.h"
#include "protocol.h"
#include "settings.h"
#include "shutdown.h"
#include "shipload.h"
#include "webfolder.h"
#include "staletemps.h"
#include "world.h"
#include "worldlists.h"

// The supervisor's reloads later call the ship, planet, system and warp gate loaders again one by
// one.
void loadworld() {
  loadships();
  loadplanets();
  loadsystems();
  loadskills();
  loadasteroids();
  loadwarpgates();
  loadbans();
}

namespace {
// The port the server socket is bound to (settings "port" 0 takes any free one).
int boundport() {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  // When the socket gives no answer, the configured port is reported, even if it is 0.
  if (::getsockname(serversocket(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return port;
  return ntohs(address.sin_port);
}

std::string workingfolder() {
  char here[4096];
  return ::getcwd(here, sizeof here) ? here : ".";
}
}  // namespace

std::string startline(int udpport, const std::string& world, const std::string& web) {
  return "zephrinserver: UDP port " + std::to_string(udpport) + ", world folder " + world + ", web folder " +
         (web.empty() ? std::string("(none)") : web);
}

bool startserver() {
  // Globals, fixed tables, the empty world tables and the pause and autosave timer pairs.
  initworld();
  compilepatterns();
  installerrorhandler();
  installstopsignals();
  prepareerrorstack();
  readsettings();
  // Only once the port is this server's: a second server started on the same folder ends
  // there, before it could take the first one's files in the middle of a change.
  if (!openserver(port)) return false;
  putbackasides();
  removestaletemps();
  const bool published = preparewebfolder(dir);
  const std::string web = webfolderpath(dir);
  if (dir.empty())
    std::fprintf(stderr,
                 "zephrinserver: \"settings\" names no web folder (no dir line); no map or player file is published, "
                 "so the clients' downloads fail\n");
  else if (!published)
    std::fprintf(stderr, "zephrinserver: cannot write to the web folder %s; maps and player files are not published\n",
                 web.c_str());
  loadworld();
  std::printf("%s\n", startline(boundport(), workingfolder(), web).c_str());
  std::fflush(stdout);
  return true;
}
