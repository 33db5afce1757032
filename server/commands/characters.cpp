// Character entry and creation: "setname" loads a character of the account into a new player
// record, publishes its files for download and lets the client in, or first runs the choice of
// two skills for a character that has never played (fewer when the world has fewer).
#include <string>
#include <vector>

#include "accounts.h"
#include "files.h"
#include "handlers.h"
#include "keepfile.h"
#include "lines.h"
#include "playerfile.h"
#include "protocol.h"
#include "publish.h"
#include "storedaccount.h"
#include "world.h"
#include "worldpaths.h"
#include "worldqueries.h"

namespace {

constexpr int64_t pinginterval = 15000;
constexpr int64_t idlelimit = 1900000;
constexpr long creationskills = 2;  // skills a new character chooses

bool onaccount(const account& a, const std::string& name) {
  for (const std::string& entry : a.players)
    if (!entry.empty() && entry == name) return true;
  return false;
}

// The character is in the game from one connection at most: older records of it leave, and
// what one that left earlier could not write is written now. False when a record's file still
// cannot be written: the file is older than the character then, and it is not entered from it.
bool unbindcharacter(const std::string& name) {
  bool written = true;
  for (int32_t i = 1; i <= players.size(); ++i) {
    if (players[i].name != name) continue;
    if (players[i].id != 0) written = leavegame(i) && written;
    else if (players[i].unsaved) written = saveplayer(i) && written;
  }
  return written;
}

// Is a record of the character still to write its file: online, or left with it unwritten?
bool recordwrites(const std::string& name) {
  for (const player& p : players)
    if (p.name == name && savedwithworld(p)) return true;
  return false;
}

// A character that cannot be entered now leaves the player at the character menu, told why.
void backtocharactermenu(const command& cmd, std::string_view why) {
  account& a = accounts[cmd.accountindex];
  sendtext(a.id, why);
  a.signing = 0;
  sendtext(a.id, "playerlist");
}

// A file that cannot be read is no new character: entered, it would play from nothing and be
// saved over the real one. It stays as it is, and the player stays at the menu.
bool readcharacter(const command& cmd, const std::string& name, std::vector<std::string>& stored) {
  if (readplayerfile(name, stored)) return true;
  logunreadable(playerpath(name), "that character is not entered until the file can be read");
  backtocharactermenu(cmd, loadfailedtext);
  return false;
}

// Is there anything of that name to stand in: a ship or planet record, or a map file?
bool areaexists(const std::string& area) {
  if (area.empty()) return false;
  if (lastnamed(ships, area) != 0 || lastnamed(planets, area) != 0) return true;
  return isplainname(area) && (fileexists(shippath(area)) || fileexists(planetpath(area)));
}

// A character whose area is gone (a ship destroyed or removed while it was away) starts again
// where a new character starts; it is told why and its file is saved so.
void bringtostart(int32_t index) {
  player& p = players[index];
  if (areaexists(p.area)) return;
  player start;
  readplayer(start, playertemplate());
  p.area = start.area;
  p.x = start.x;
  p.y = start.y;
  p.z = start.z;
  sendtext(p.id, "status The place where you left the game is gone. You have been brought to " + p.area + ".");
  saveplayer(index);
}

// Finds the ship or planet the character stands in and publishes its map and player file.
void placeandpublish(int32_t index) {
  bringtostart(index);
  player& p = players[index];
  p.curship = 0;
  p.curplanet = 0;
  publish(playerpath(p.name), p.name);
  if (!isplainname(p.area)) return;  // a stored area that could not be a file is passed over
  p.curship = lastnamed(ships, p.area);
  p.curplanet = lastnamed(planets, p.area);
  publishmap(p.curplanet != 0 ? "planets" : "ships", p.area);
}

bool holdsskill(const player& p, const std::string& name) {
  for (const skill& s : p.skills)
    if (s.name == name) return true;
  return false;
}

// The skills of the list the character may still choose: those it does not hold yet (a
// character that left during creation comes back with its first choice), none once it holds
// the two that creation gives.
std::vector<std::string> skillchoices(const player& p) {
  std::vector<std::string> names;
  if (p.skills.size() >= creationskills) return names;
  for (const skill& s : skills)
    if (!s.name.empty() && !holdsskill(p, s.name)) names.push_back(s.name);
  return names;
}

// Creation ends: the character has the skills it chose and enters the game.
void finishcreation(player& p) {
  p.finished = 1;
  sendtext(p.id, "status Creation complete. You may now proceed.");
  sendtext(p.id, "playerload " + p.name);
}

// The first skill menu; with no skill left to choose (a world without skills, a character
// that holds them all) it opens none, which could not be left, and ends creation at once.
// Likewise the second menu is offered only while a skill is left.
void offerfirstskill(player& p) {
  std::vector<std::string> choices = skillchoices(p);
  if (choices.empty()) {
    finishcreation(p);
    return;
  }
  sendlist(p.id, "addskill", choices);
}

bool onskilllist(const std::string& name) {
  if (name.empty()) return false;
  for (const skill& s : skills)
    if (s.name == name) return true;
  return false;
}

void loadcharacter(const command& cmd, const std::string& name) {
  // Read before an older record of the character leaves, and again once that record has
  // written the file.
  std::vector<std::string> stored;
  if (!readcharacter(cmd, name, stored)) return;
  if (recordwrites(name)) {
    if (!unbindcharacter(name)) {
      backtocharactermenu(cmd, savefailedtext);
      return;
    }
    if (!readcharacter(cmd, name, stored)) return;
  }
  startpause();
  player& p = players.append();
  p.name = name;
  p.pingtimer = pinginterval;
  p.id = cmd.clientid;
  p.idaltimer = idlelimit;
  p.idaltimer2 = now();
  const int32_t entered = int32_t(players.size());
  loadplayer(entered, stored);
  placeandpublish(entered);
  player& loaded = players[entered];
  if (loaded.finished == 0) {
    sendtext(loaded.id,
             "status The server has detected that you are a new player here on zephrin. In order to finish "
             "creation, please go through the following finishing procedures.");
    offerfirstskill(loaded);
  } else {
    sendtext(loaded.id, "playerload " + loaded.name);
    accounts[cmd.accountindex].id = 0;
  }
  endpause();
}

}  // namespace

namespace handle {

void setname(const command& cmd) {
  account* a = cmd.actingaccount();
  if (!a) return;
  const std::string name = cmd.data92;
  if (name.substr(0, 9) != "newplayer" && onaccount(*a, name)) {
    // Only a character the account's file lists now: another connection may have deleted it.
    if (!refreshaccount(cmd.accountindex)) return;
    a = &accounts[cmd.accountindex];
    if (!onaccount(*a, name)) {
      a->signing = 0;
      sendtext(a->id, "playerlist");
      return;
    }
    // A name from the account file becomes a path only when it is plain.
    if (isplainname(name)) loadcharacter(cmd, name);
    return;
  }
  accountmenuitem(cmd.accountindex, name);
}

void skillinfo(const command& cmd) {
  const player* p = cmd.actingplayer();
  if (!p || p->finished != 0) return;  // the skill menu is open only while creation is pending
  for (const skill& s : skills)
    if (s.name == cmd.data92) sendtext(p->id, "status " + s.desc);
}

void selectskill(const command& cmd) {
  player* p = cmd.actingplayer();
  if (!p || p->finished != 0) return;
  const std::string name = cmd.data92;
  if (!onskilllist(name) || holdsskill(*p, name)) return;
  p->skills.append().name = name;
  const std::vector<std::string> rest = skillchoices(*p);
  if (!rest.empty()) {
    sendtext(p->id, "status Now select your second skill you wish your player to have.");
    sendlist(p->id, "addskill", rest);
    return;
  }
  finishcreation(*p);
}

}  // namespace handle
