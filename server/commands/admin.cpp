// Administration: the orderly end of the server, banning an online player, the policy texts,
// the reload requests, publishing an area, destroying a ship and moving a player to another
// area. The chain runs these only for a player holding "administration staff".
#include "admin.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files.h"
#include "handlers.h"
#include "lines.h"
#include "numbers.h"
#include "playerfile.h"
#include "protocol.h"
#include "publish.h"
#include "storedaccount.h"
#include "world.h"
#include "worldlists.h"
#include "worldpaths.h"
#include "worldqueries.h"

std::atomic<int32_t> bootallrequest{0};

namespace {
// The folder of an area's map: a planet's when a planet bears the name, else a ship's.
std::string areafolder(const std::string& area) { return findplanet(area) != 0 ? "planets" : "ships"; }

bool isregularfile(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(std::filesystem::status(path, ignored));
}

// Is there an area of that name with a map to stand in?
bool areaexists(const std::string& area) {
  if (!isplainname(area)) return false;
  if (findplanet(area) == 0 && findship(area) == 0) return false;
  return fileexists(mappath(areafolder(area), area));
}

// A moved player leaves its console, its lift ride and its tractor beam behind.
void leaveworkplace(player& p) {
  p.console = 0;
  p.consoleship = 0;
  p.lift = 0;
  p.maxz = 0;
  p.tractoring = 0;
  p.tractorsystem = 0;
}
}  // namespace

void handle::bootall(const command&) { bootallrequest = 1; }

void handle::bans(const command& cmd) {
  for (long i = 1; i <= players.size(); ++i)
    if (players[i].id != 0) sendtext(cmd.clientid, "addmenuitem " + players[i].name);
  sendtext(cmd.clientid, "status Select a player to ban.");
  sendtext(cmd.clientid, "multimenu ban");
}

void handle::ban(const command& cmd) {
  long index = onlinenamed(cmd.data92);
  if (index == 0) return;
  player& p = players[index];
  // The ban is kept before it is done; a list that cannot be written bans nobody.
  const client* c = clients.find(p.id);
  if (c && !addban(banform(c->address))) {
    sendtext(cmd.clientid, savefailedtext);
    return;
  }
  sendtext(p.id, "disconnected");
  leavegame(int32_t(index));  // what the banned player had stays in its file
}

void handle::policys(const command& cmd) {
  for (const std::string& entry : listfolder("policys", "*.policy")) {
    if (!isregularfile("policys/" + entry)) break;
    sendtext(cmd.clientid, "addmenuitem " + entry.substr(0, entry.size() - 7));
  }
  sendtext(cmd.clientid, "status Select a policy to read.");
  sendtext(cmd.clientid, "multimenu policyread");
}

void handle::policyread(const command& cmd) {
  if (!isplainname(cmd.data92)) return;
  std::vector<std::string> lines;
  if (!readlines("policys/" + cmd.data92 + ".policy", lines)) return;
  for (const std::string& line : lines) sendtext(cmd.clientid, "status " + line);
}

void handle::initwarp(const command&) { ::initwarpgates = 1; }
void handle::initships(const command&) { ::initships = 1; }
void handle::initplanets(const command&) { ::initplanets = 1; }
void handle::initsystems(const command&) { ::initsystems = 1; }

void handle::copyfile(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p) return;
  publishmap(areafolder(p->area), p->area);
}

void handle::destroy(const command& cmd) {
  for (long i = 1; i <= ships.size(); ++i)
    if (ships[i].name == cmd.data92) ships[i].hull = 0;
}

void handle::teleport(const command& cmd) {
  if (cmd.fields.size() < 3) return;
  const std::string& name = cmd.fields[1];
  const std::string& area = cmd.fields[2];
  if (!areaexists(area)) return;
  publishmap(areafolder(area), area);
  for (long i = 1; i <= players.size(); ++i) {
    player& p = players[i];
    if (p.id == 0 || p.name != name) continue;
    p.x = p.y = p.z = 0;
    p.area = area;
    leaveworkplace(p);
    sendtext(p.id, "coords0,0,0");
    sendtext(p.id, "getship " + area);
    sendtext(cmd.clientid, "status " + name + " moved successfully.");
  }
}
