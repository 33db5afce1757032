/*
 * Makes up the text messages that the scripted players send, drawing on a random engine the caller
 * passes in. randomcommands gives either a short script at a console of the player's ship or the
 * single message of randomcommand, which picks a family of commands by weight and lets that family
 * build the text. The families fill their commands from shared helpers for numbers, names and
 * garbage, so one command may come out well formed in one draw and broken in the next. Only the
 * console script reads the world's tables.
 */
#include "soakcommands.h"

#include <functional>

#include "world.h"

namespace {
using rng = std::mt19937_64;

// Both ends are included, and low must not exceed high: the distribution requires it, so a draw
// over an empty list (0 to -1) is not allowed.
int64_t pick(rng& r, int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(r); }
std::string num(int64_t n) { return std::to_string(n); }

// A number as a client might send one: mostly small, sometimes huge, negative or not a number.
// clang-format off
std::string anynumber(rng& r) {
  // Five draws in ten give a plain number from 0 to 30; the other five give one odd form each. The
  // row of nines in case 1 exceeds even an unsigned 64-bit integer.
  switch (pick(r, 0, 9)) {
    case 0: return "-" + num(pick(r, 0, 5000));
    case 1: return "99999999999999999999";
    case 2: return "abc";
    case 3: return "";
    case 4: return num(pick(r, 0, 5)) + ".5";
    default: return num(pick(r, 0, 30));
  }
}
// clang-format on
// clang-format off
std::string anyname(rng& r, const std::vector<soakplayer>& everyone) {
  // The ranges reach past the generated world, which starts with ships 0 to 11, planets 0 to 3 and
  // asteroids 0 to 19, so ship12 or planet5 may name nothing. Two draws in eight give a scripted
  // player's name, so `everyone` must not be empty.
  switch (pick(r, 0, 7)) {
    case 0: return "ship" + num(pick(r, 0, 13));
    case 1: return "planet" + num(pick(r, 0, 5));
    case 2: return "../ships/ship1";
    case 3: return "";
    case 4: return std::string(pick(r, 1, 1200), 'x');
    case 5: return "asteroid" + num(pick(r, 0, 25));
    default: return everyone[size_t(pick(r, 0, long(everyone.size()) - 1))].character;
  }
}
// clang-format on
std::string garbage(rng& r) {
  // Bytes run from 1 to 255, so the text holds no zero byte but may hold commas and line breaks;
  // the length may be 0.
  std::string s(size_t(pick(r, 0, 300)), ' ');
  for (char& c : s) c = char(pick(r, 1, 255));
  return s;
}
// Gives a reference into `all`, which must not be empty. A caller that passes a temporary vector
// has to copy the string within the same expression, as trading and builder do.
template <typename T>
const T& oneof(rng& r, const std::vector<T>& all) {
  return all[size_t(pick(r, 0, long(all.size()) - 1))];
}

using family = std::function<std::string(rng&, const std::vector<soakplayer>&)>;

// clang-format off
std::string chat(rng& r, const std::vector<soakplayer>& e) {
  static const std::vector<std::string> plain{"who", "optionsmenu", "viewmenu", "inventory", "checkcredits",
                                              "healthcheck", "ammocheck", "fireweapon", "ping", "shippa", "action",
                                              "hullstatus", "speedstatus", "locationstatus", "aboutstatus"};
  switch (pick(r, 0, 6)) {
    case 0: return "chat " + std::string(size_t(pick(r, 0, 1100)), 'h');
    case 1: return "pm" + anyname(r, e) + "_" + std::string(size_t(pick(r, 0, 1000)), 'p');
    case 2: return "pa " + anyname(r, e);
    case 3: return "options " + anynumber(r);
    case 4: return "itemuse " + std::string(pick(r, 0, 1) ? "medkit" : anyname(r, e));
    case 5: return "skillinfo " + anynumber(r);
    default: return oneof(r, plain);
  }
}
// clang-format on
std::string walking(rng& r, const std::vector<soakplayer>&) {
  if (pick(r, 0, 4) == 0)
    return "walk" + anynumber(r) + "," + anynumber(r) + "," + anynumber(r) + "," + anynumber(r) + "," +
           (pick(r, 0, 1) ? "metal" : "../x");
  // These ranges fit the generated ships: x and y from 0 to 20 as for their consoles, and z at 0,
  // 4 or 8, the heights of up to three decks.
  return "walk" + num(pick(r, 0, 20)) + "," + num(pick(r, 0, 20)) + "," + num(4 * pick(r, 0, 2)) + "," +
         num(pick(r, 0, 3)) + ",metal";
}
std::string doors(rng& r, const std::vector<soakplayer>&) {
  return std::string(pick(r, 0, 1) ? "dooropen" : "doorclose") + " " + anynumber(r) + "," + anynumber(r);
}
// clang-format off
std::string helm(rng& r, const std::vector<soakplayer>& e) {
  switch (pick(r, 0, 9)) {
    case 0: return "setspeed " + anynumber(r);
    case 1: return "heading " + anynumber(r);
    case 2: return "setdest dest" + anynumber(r) + "," + anynumber(r) + "," + anynumber(r);
    case 3: return "setgal dest" + anynumber(r) + "," + anynumber(r) + "," + anynumber(r);
    case 4: return "target " + anynumber(r);
    case 5: return "autodest " + anyname(r, e);
    case 6: return "scan " + anynumber(r);
    case 7: return "systemscan " + anynumber(r);
    case 8: return "deck " + anynumber(r);
    default: return "miningangle " + anynumber(r);
  }
}
// clang-format on
std::string console(rng& r, const std::vector<soakplayer>&) {
  if (pick(r, 0, 9) == 0) return "consoleuse " + garbage(r);
  return "consoleuse " + oneof(r, soakfunctions());
}
// A walk to a console of the player's ship, "action" there, and a few of its functions.
std::vector<std::string> atconsole(rng& r, const soakplayer& me) {
  // The position comes from the live record, as the character may have been logged out or moved
  // since. A null at either step, or a ship with no consoles, leaves just a bare "action".
  const player* p = players.find(findonlineplayer(me.character));
  const ship* s = p ? ships.find(p->curship) : nullptr;
  if (!s || s->consoles.empty()) return {"action"};
  // Tables count from 1, hence the range. The leading :: is needed because the function console
  // above hides the type of that name.
  const ::console& c = s->consoles[pick(r, 1, s->consoles.size())];
  // The walk comes first so that "action" is sent from the console's own coordinates.
  std::vector<std::string> script{"walk" + num(c.x) + "," + num(c.y) + "," + num(c.z) + ",0,metal", "action"};
  for (int64_t n = pick(r, 1, 4); n > 0; --n) {
    const std::string* f = c.functions.find(pick(r, 1, c.functions.size()));
    // Five times in six the console's own function is used; otherwise, or when the lookup gives
    // null, one from the full list, which this console may not offer.
    script.push_back("consoleuse " + (f && pick(r, 0, 5) ? *f : oneof(r, soakfunctions())));
  }
  return script;
}
// clang-format off
std::string boarding(rng& r, const std::vector<soakplayer>& e) {
  switch (pick(r, 0, 9)) {
    case 0: return "board " + anyname(r, e);
    case 1: return "boardothership " + anyname(r, e);
    case 2: return "dockat " + anyname(r, e);
    case 3: return "dockship " + anyname(r, e);
    case 4: return "loadship " + anynumber(r);
    case 5: return "unloadship " + anynumber(r);
    case 6: return "place" + anynumber(r) + "," + anynumber(r) + "," + anynumber(r);
    case 7: return "security " + anyname(r, e);
    case 8: return "addplayer " + anyname(r, e);
    default: return "removeowner " + anyname(r, e);
  }
}
// clang-format on
std::string trading(rng& r, const std::vector<soakplayer>& e) {
  static const std::vector<std::string> keys{"upgrade",     "weapupgrade", "easy",        "repsystem", "itembuy",
                                             "newshipname", "repship",     "renameship",  "sellship",  "buyship",
                                             "shiptype",    "nameship",    "selectskill", "weap",      "phit",
                                             "hit",         "copyplayer"};
  if (pick(r, 0, 5) == 0) return oneof(r, std::vector<std::string>{"shiplist", "begintractor", "stoptractor"});
  return oneof(r, keys) + " " + (pick(r, 0, 1) ? anynumber(r) : anyname(r, e));
}
// clang-format off
std::string admin(rng& r, const std::vector<soakplayer>& e) {
  switch (pick(r, 0, 12)) {
    case 0: return "bans";
    case 1: return "ban " + anyname(r, e);
    case 2: return "policys";
    case 3: return "policyread " + anynumber(r);
    case 4: return "teleport" + anyname(r, e) + "," + anyname(r, e);
    case 5: return "destroy " + anyname(r, e);
    case 6: return "copyfile";
    case 7: return "initships";
    case 8: return "initplanets";
    case 9: return "initsystems";
    case 10: return "initwarp";
    // Case 11 comes once in 13 draws and then turns into bootall once in 21, so about 1 in 273 of
    // these commands; otherwise it is one more "bans".
    case 11: return pick(r, 0, 20) == 0 ? "bootall" : "bans";
    default: return "hullstatus";
  }
}
// clang-format on
// clang-format off
std::string builder(rng& r, const std::vector<soakplayer>& e) {
  auto n = [&r] { return anynumber(r); };
  switch (pick(r, 0, 18)) {
    case 0: return "newdeck" + n() + "," + n() + "," + anyname(r, e);
    case 1: return "newdoor" + n() + "," + n() + "," + n() + "," + n() + "," + n() + "," + n();
    case 2: return "newwall" + n() + "," + n() + "," + n() + "," + n() + "," + n();
    case 3: return "newroom" + n() + "_" + n() + "_" + n() + "_" + n() + "_" + n() + "_" + n() + "_" + n() + "_" + n() + "_" + n();
    case 4: return "newairlock" + n() + "," + n() + "," + n();
    case 5: return "newladder" + n() + "," + n() + "," + n() + "," + n();
    case 6: return "newcargolift" + n() + "," + n() + "," + n() + "," + n();
    case 7: return "newsound" + n() + "," + n() + "," + n() + "," + anyname(r, e);
    case 8: return "newsystem" + anyname(r, e) + "," + n() + "," + n() + "," + n() + "," + n() + "," + n();
    case 9:
      return "newship" + anyname(r, e) + "," + n() + "," + n() + "," + n() + "," + n() + "," + n() + "," + n() + "," +
             n() + "," + n() + "," + n() + "," + n();
    // The placeconsole lines are drawn one by one like the rest, so they come in any order: an end
    // without a start, or coordinates before a console was begun.
    case 10: return "placeconsole";
    case 11: return "placeconsolename " + anyname(r, e);
    case 12: return "placeconsolex " + n();
    case 13: return "placeconsolesystem " + oneof(r, std::vector<std::string>{"sensor array", "shields", ""});
    case 14: return "placeconsolestation " + oneof(r, soakfunctions());
    case 15: return "placeconsoleskill " + n();
    case 16: return "placeconsoley " + n();
    case 17: return "placeconsolez " + n();
    default: return "placeendconsole";
  }
}
// clang-format on
// The account commands, never with a password that would be hashed: those are slow and the
// account tests cover them.
// clang-format off
std::string accounts(rng& r, const std::vector<soakplayer>& e) {
  switch (pick(r, 0, 7)) {
    case 0: return "playerlist";
    case 7: return "delplayer " + anyname(r, e);
    case 1: return "disconnectacc";
    case 2: return "newplayer " + anyname(r, e);
    case 3: return "setname " + anyname(r, e);
    case 4: return "logacc account" + std::string(pick(r, 0, 1) ? "nobody," : "") + anyname(r, e);
    case 5: return "newacc account../" + anyname(r, e) + ",secret";
    default: return "connecting";
  }
}
// clang-format on
std::string nonsense(rng& r, const std::vector<soakplayer>&) {
  static const std::vector<std::string> stubs{"walk", "pm",       "newroom", "setdest", "consoleuse",
                                              "chat", "teleport", "place",   "newdeck", "dest"};
  if (pick(r, 0, 1)) return oneof(r, stubs) + garbage(r);
  return garbage(r);
}

struct weighted {
  int weight;
  family make;
};
// The weights add up to 96, so walking, at 25, makes about a quarter of the commands. They need no
// round sum, since randomcommand adds them up itself.
const std::vector<weighted>& families() {
  static const std::vector<weighted> all{{10, chat},    {25, walking}, {4, doors},   {10, helm},
                                         {15, console}, {6, boarding}, {6, trading}, {8, admin},
                                         {5, builder},  {2, accounts}, {5, nonsense}};
  return all;
}
}  // namespace

std::vector<std::string> randomcommands(rng& random, const std::vector<soakplayer>& everyone, const soakplayer& me) {
  if (pick(random, 0, 9) == 0) return atconsole(random, me);
  return {randomcommand(random, everyone)};
}

std::string randomcommand(rng& random, const std::vector<soakplayer>& everyone) {
  int total = 0;
  for (const weighted& f : families()) total += f.weight;
  // The draw is walked down the list, each weight taken off until it falls inside one. A draw of
  // 40 passes chat (30 left), walking (5 left) and doors (1 left) and lands in helm, which covers
  // 39 to 48.
  int64_t at = pick(random, 0, total - 1);
  for (const weighted& f : families()) {
    if (at < f.weight) return f.make(random, everyone);
    at -= f.weight;
  }
  // Not reached while the draw stays below the sum of the weights; it gives the function a value
  // on every path.
  return "ping";
}
