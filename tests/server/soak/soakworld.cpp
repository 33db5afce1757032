/*
 * Writes generated ship and planet files to the working folder, loads them back through the
 * server's own loaders, then adds asteroids, star systems and online players straight to the
 * tables. Random values come from the caller's one generator, so the order of the draws decides
 * which world a seed gives. Ships must be loaded before a player is bound, because binding puts
 * the player on a random deck of a random ship. The same binding later brings back a player whose
 * record has gone.
 */
#include "soakworld.h"

#include <arpa/inet.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "consoleuse.h"
#include "files.h"
#include "planetload.h"
#include "playerfile.h"
#include "protocol.h"
#include "shipload.h"
#include "world.h"
#include "worldlists.h"

namespace {
const int shipcount = 12;
const int planetcount = 4;
const int asteroidcount = 20;

// Both ends are included, and low must not exceed high.
int64_t pick(std::mt19937_64& random, int64_t low, int64_t high) {
  return std::uniform_int_distribution<int64_t>(low, high)(random);
}

void writefile(const std::string& path, const std::vector<std::string>& lines) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Binary mode keeps the CR LF pairs exactly as written.
  std::ofstream out(path, std::ios::binary);
  for (const std::string& l : lines) out << l << "\r\n";
}

std::string num(int64_t n) { return std::to_string(n); }

// A ship's map file: its state and its layout. The first ship is the station the others
// may be docked at; the last two are enemies.
std::vector<std::string> shiplines(std::mt19937_64& random, int index) {
  const bool station = index == 0;
  const bool enemy = index >= shipcount - 2;
  // A braced list is evaluated left to right, so the draws happen in the order the lines stand;
  // moving a line changes the world a seed gives.
  std::vector<std::string> l{
      "class " + std::string(station ? "station"
                             : enemy ? "fighter"
                                     : "freighter"),
      "about A generated vessel.",
      "hull " + num(pick(random, 20, 90)),
      "maxhull 100",
      "maxspeed " + num(pick(random, 100, 400)),
      "shields " + num(pick(random, 0, 50)),
      "maxshields 50",
      "maxcargospace 40",
      "fusionrange 5",
      "secx " + num(100 + pick(random, 0, 2)),
      "secy " + num(pick(random, 0, 1)),
      "secz 0",
      "shipx " + num(pick(random, 0, 900)),
      "shipy " + num(pick(random, 0, 900)),
      "shipz " + num(pick(random, 0, 900)),
      "movetimer 200",
      "acctimer 300",
  };
  // Most ships admit everybody; every fourth one only its owner.
  if (index % 4 == 3) l.push_back("owner pilot" + num(index));
  if (enemy) l.push_back("npc 1");
  // Every other free ship is under way.
  if (!station && index % 2 == 0) {
    l.push_back("speed " + num(pick(random, 50, 200)));
    l.push_back("desiredspeed " + num(pick(random, 50, 300)));
  }
  // Ships 1, 4 and 7 get this line; 10 leaves the same remainder but is an enemy.
  if (!station && !enemy && index % 3 == 1) l.push_back("curship ship0");
  const int decks = int(pick(random, 1, 3));
  for (int d = 0; d < decks; ++d)
    for (const std::string& s : {std::string("deck"), "deckname deck " + num(d + 1), "deckz " + num(d * 4),
                                 "deckmaxz " + num(d * 4 + 3), std::string("enddeck")})
      l.push_back(s);
  const int consoles = int(pick(random, 1, 4));
  for (int c = 0; c < consoles; ++c) {
    // The height is a multiple of 4 below 4 * decks, so each console stands on the floor of a deck
    // written above: 0, 4 or 8 with three decks.
    l.insert(l.end(), {"console", "consolename console " + num(c + 1), "consolex " + num(pick(random, 0, 20)),
                       "consoley " + num(pick(random, 0, 20)), "consolez " + num(4 * pick(random, 0, decks - 1)),
                       "consolerange 30"});
    if (c % 2 == 1) l.push_back("consolesystem sensor array");
    const auto& all = soakfunctions();
    // Eight draws with replacement, so a console may offer the same function twice. The list must
    // not be empty, or the range would end at -1.
    for (int f = 0; f < 8; ++f) l.push_back("consolefunction " + all[size_t(pick(random, 0, long(all.size()) - 1))]);
    if (c == 0) {
      l.push_back("consoleitem medkit");
      l.push_back("consoleprice 10");
    }
    l.push_back("endconsole");
  }
  for (const char* system : {"fusion drive", "sensor array", "phased beams", "shields", "maneuvering jets"}) {
    // Drawn once and used for both systemx and systemmaxx, so the two ends agree.
    const int64_t x = pick(random, 0, 20);
    l.insert(l.end(), {"system", std::string("systemname ") + system, "systemx " + num(x),
                       "systemy " + num(pick(random, 0, 20)), "systemz 0", "systemmaxx " + num(x),
                       "systemdamage " + num(pick(random, 0, 3)), "systemmaxdamage 5", "endsystem"});
  }
  l.insert(l.end(), {"dock", "dockx 0", "docky 0", "dockz 0", "dockmaxx 30", "dockmaxy 30", "enddock"});
  l.insert(l.end(), {"airlock", "airlockx 1", "airlocky 1", "airlockz 0", "endairlock"});
  l.insert(l.end(),
           {"cargobay", "cargobayminx 0", "cargobaymaxx 10", "cargobayminy 0", "cargobaymaxy 10", "cargobayz 0"});
  // The iron lies at 2, 2, 0, within the bay's 0 to 10 square.
  l.insert(l.end(), {"cargo", "cargox 2", "cargoy 2", "cargoz 0", "cargoname iron", "cargoamount 5", "endcargo"});
  return l;
}

std::vector<std::string> planetlines(std::mt19937_64& random, int index) {
  return {"planet",
          "type " + std::string(index % 2 ? "moon" : "planet"),
          "class " + std::string(index % 2 ? "k" : "m"),
          "atmosphere thin",
          "secx " + num(100 + index % 3),
          "secy 0",
          "secz 0",
          "x " + num(pick(random, 0, 900)),
          "y " + num(pick(random, 0, 900)),
          "z " + num(pick(random, 0, 900)),
          "landing",
          "landingx 0",
          "landingy 0",
          "landingz 0",
          "landingmaxx 40",
          "landingmaxy 40",
          "endlanding"};
}

sockaddr_in fakeaddress(int index) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  // Host and port both follow the index: 49 gives a last byte of 50 and port 40049. Ports from
  // 40000 up stay clear of the 30000 to 30100 the soak's stranger sends from.
  a.sin_addr.s_addr = htonl((10u << 24) | uint32_t(index + 1));
  a.sin_port = htons(uint16_t(40000 + index));
  return a;
}

void bindplayer(const soakplayer& who, std::mt19937_64& random) {
  const int32_t client = clientfor(who.address);
  player& p = players.append();
  p.name = who.character;
  p.rank = "ensign";
  p.finished = 1;
  p.health = 500;
  p.maxhealth = 500;
  p.pingtimer = 15000;
  p.pingtimer2 = now();
  p.idaltimer = 1900000;
  p.idaltimer2 = now();
  p.credits = float(pick(random, 0, 5000));
  if (who.admin) p.inventory.append({"administration staff", 0});
  if (who.builder) p.inventory.append({"builder staff", 0});
  p.inventory.append({"medkit", 0});
  // Index 0 means no ship, so the draw starts at 1. With no ships the range would be 1 to 0, which
  // the distribution does not allow. The area and curship set next must name the same ship, or the
  // index checks report a fault.
  const long s = pick(random, 1, ships.size());
  p.area = ships[s].name;
  p.curship = int32_t(s);
  p.x = pick(random, 0, 20);
  p.y = pick(random, 0, 20);
  p.z = ships[s].decks[pick(random, 1, ships[s].decks.size())].z;
  p.id = client;
  account* a = accounts.find(findaccount(who.account));
  // Only a first binding makes the account and lists the character; a player coming back reuses
  // it, so the character is not listed twice.
  if (!a) {
    a = &accounts.append();
    a->name = who.account;
    a->password = "generated";
    a->players.append(who.character);
  }
  // Done for a reused account too, so it follows the client bound now.
  a->id = client;
}
}  // namespace

const std::vector<std::string>& soakfunctions() {
  // Filled on the first call only; later calls return the same strings.
  static const std::vector<std::string> all = [] {
    std::vector<std::string> names;
    for (std::string_view name : consolefunctionnames()) names.emplace_back(name);
    return names;
  }();
  return all;
}

std::vector<soakplayer> generateworld(std::mt19937_64& random, int count) {
  for (int i = 0; i < shipcount; ++i) writefile("ships/ship" + num(i) + ".ship", shiplines(random, i));
  for (int i = 0; i < planetcount; ++i) writefile("planets/planet" + num(i) + ".ship", planetlines(random, i));
  loadships();
  loadplanets();
  for (int i = 0; i < asteroidcount; ++i) {
    asteroid& a = asteroids.append();
    a.name = "asteroid" + num(i);
    a.secx = int32_t(100 + i % 3);
    a.x = pick(random, 0, 900);
    a.y = pick(random, 0, 900);
    a.z = pick(random, 0, 900);
    a.iron = int32_t(pick(random, 0, 50));
    a.copper = int32_t(pick(random, 0, 50));
  }
  saveasteroids();
  for (int i = 0; i < 3; ++i) {
    starsystem& s = systems.append();
    s.name = "system" + num(i);
    s.x = 100 + i;
  }
  makefolder("players");
  makefolder("accounts");
  std::vector<soakplayer> scripted;
  for (int i = 0; i < count; ++i) {
    soakplayer who;
    who.address = fakeaddress(i);
    who.account = "account" + num(i);
    who.character = "pilot" + num(i);
    // Of fifty players, five are admins (0, 10 and so on) and ten are builders (1, 2, 11, 12 and
    // so on); none is both.
    who.admin = i % 10 == 0;
    who.builder = i % 10 == 1 || i % 10 == 2;
    bindplayer(who, random);
    // The record just bound is the last one, so the table's size is its index.
    saveplayer(int32_t(players.size()));
    scripted.push_back(who);
  }
  return scripted;
}

void keeponline(const soakplayer& who, std::mt19937_64& random) {
  const int32_t client = clientfor(who.address);
  // A player still bound leaves here before any draw, so it uses up no random numbers. The check
  // for ships guards the draw of a ship in bindplayer.
  if (client == 0 || playerofclient(client) != 0 || ships.empty()) return;
  bindplayer(who, random);
}
