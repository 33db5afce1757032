/*
 * Finds faults in the running world and gives them back as lines of text, an empty list meaning
 * none. One check looks at the indexes held in memory, one at a batch of outgoing messages, and
 * one reads the saved files back and compares them with the live records. The last uses paths
 * relative to the working directory and must run right after a save, before the world changes
 * again.
 */
#include "soakchecks.h"

#include <arpa/inet.h>

#include <filesystem>

#include "fieldtable.h"
#include "lines.h"
#include "playerfile.h"
#include "recordfields.h"
#include "shipload.h"
#include "shipsave.h"
#include "world.h"

namespace {
std::string num(int64_t n) { return std::to_string(n); }

// `value` is 0 or an index of a table of `size` elements.
void within(std::vector<std::string>& faults, const std::string& what, int64_t value, long size) {
  // Tables count from 1 and 0 stands for none, so `size` itself is valid: with 3 elements, 0 to 3
  // pass while -1 and 4 are faults.
  if (value < 0 || value > size) faults.push_back(what + " " + num(value) + " of " + num(size));
}

bool knownaddress(const sockaddr_in& to) {
  // A zero address or port is refused before the search, so a client record with a blank address
  // can't match it.
  if (to.sin_addr.s_addr == 0 || to.sin_port == 0) return false;
  for (const client& c : clients)
    if (c.address.sin_addr.s_addr == to.sin_addr.s_addr && c.address.sin_port == to.sin_port) return true;
  return false;
}

void tempfiles(std::vector<std::string>& faults) {
  // With an error code, a folder that can't be opened gives an empty walk instead of an exception.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(".", ignored))
    if (entry.path().filename().string().rfind(".tmp-", 0) == 0)
      faults.push_back("left behind: " + entry.path().string());
}
}  // namespace

std::vector<std::string> indexfaults() {
  std::vector<std::string> faults;
  for (long i = 1; i <= players.size(); ++i) {
    const player& p = players[i];
    const std::string who = "player " + num(i) + " (" + p.name + ")";
    within(faults, who + " curship", p.curship, ships.size());
    within(faults, who + " curplanet", p.curplanet, planets.size());
    within(faults, who + " consoleship", p.consoleship, ships.size());
    within(faults, who + " curweapon", p.curweapon, p.weapons.size());
    within(faults, who + " upgradeweapon", p.upgradeweapon, p.weapons.size());
    within(faults, who + " id", p.id, clients.size());
    if (p.console != 0) {
      const ship* s = ships.find(p.consoleship);
      // Without a ship the size counts as 0, so a console number other than 0 is then a fault.
      within(faults, who + " console", p.console, s ? s->consoles.size() : 0);
    }
    // A ship index held names the ship the player is in (a reload clears curship until the
    // player tick binds it again, so only a bound one is compared).
    if (p.id != 0 && p.curship != 0 && ships[p.curship].name != p.area)
      faults.push_back(who + " curship names " + ships[p.curship].name + ", the player is in " + p.area);
    // Compared just for a player with a client who is both at a console and bound to a ship; a
    // curship of 0 is no mismatch.
    if (p.id != 0 && p.console != 0 && p.curship != 0 && p.consoleship != p.curship)
      faults.push_back(who + " at a console of ship " + num(p.consoleship) + " in ship " + num(p.curship));
    if (p.tractorsystem != 0) {
      const ship* s = ships.find(p.curship);
      within(faults, who + " tractorsystem", p.tractorsystem, s ? s->shipsystems.size() : 0);
    }
  }
  for (long i = 1; i <= accounts.size(); ++i)
    within(faults, "account " + num(i) + " id", accounts[i].id, clients.size());
  for (long i = 1; i <= ships.size(); ++i) {
    const ship& s = ships[i];
    const std::string which = "ship " + num(i) + " (" + s.name + ")";
    within(faults, which + " newasteroid", s.newasteroid, asteroids.size());
    for (long c = 1; c <= s.consoles.size(); ++c)
      within(faults, which + " console " + num(c) + " target", s.consoles[c].target, ships.size());
  }
  return faults;
}

std::vector<std::string> messagefaults(const outbox& box) {
  std::vector<std::string> faults;
  for (const outgoing& m : box) {
    // An entry with no text but a wait carries nothing to deliver, so its address isn't checked.
    if (m.text.empty() && m.wait > 0) continue;
    if (!knownaddress(m.to))
      faults.push_back("to no client (port " + num(ntohs(m.to.sin_port)) + "): " + m.text.substr(0, 80));
    if (m.text.size() > maxmessage)
      faults.push_back("over " + num(maxmessage) + " characters: " + m.text.substr(0, 80));
  }
  return faults;
}

std::vector<std::string> savefaults() {
  std::vector<std::string> faults;
  for (const ship& s : ships) {
    // Ships with hull below 1 or no name are left out of the comparison.
    if (s.hull < 1 || s.name.empty()) continue;
    std::vector<std::string> lines;
    if (!readlines("ships/" + s.name + ".ship", lines)) {
      faults.push_back("ship file unreadable: " + s.name);
      continue;
    }
    ship back;
    back.name = s.name;
    applyshiplines(back, lines);
    readkeptlines(s.name, back.copystring);
    // Both sides are turned into save text and compared, so a field that text leaves out can
    // differ unnoticed. The kept lines come from their own read and must be in `back` first.
    if (shiptext(back) != shiptext(s)) faults.push_back("ship file reads back otherwise: " + s.name);
  }
  for (const player& p : players) {
    // Players without a client are skipped, as their files aren't compared here.
    if (p.id == 0) continue;
    std::vector<std::string> lines;
    if (!readlines("players/" + p.name, lines)) {
      faults.push_back("player file unreadable: " + p.name);
      continue;
    }
    player back;
    readplayer(back, lines);
    if (playertext(back) != playertext(p)) faults.push_back("player file reads back otherwise: " + p.name);
  }
  std::vector<std::string> lines;
  table<asteroid> back;
  if (!readlines("asteroids.lst", lines)) faults.push_back("asteroid list unreadable");
  asteroidblock().read(back, lines);
  // Counts the named asteroids and doubles as the index into the list read back. Nameless slots
  // don't advance it: a world of A, blank, B is compared with entries 1 and 2.
  long kept = 0;
  for (const asteroid& a : asteroids)
    if (!a.name.empty() && !(back[++kept] == a)) faults.push_back("asteroid reads back otherwise: " + a.name);
  // Catches surplus entries in the file, which the loop over the world never reaches.
  if (kept != back.size()) faults.push_back("asteroid list holds " + num(back.size()) + ", the world " + num(kept));
  tempfiles(faults);
  return faults;
}
