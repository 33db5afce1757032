/*
 * Matches one client command against an ordered table of rows and calls the handler of each row
 * that accepts it. runchain walks the rows, drops those whose sender binding does not hold, lets
 * passes test the text and rewrite the command, and asks staffallowed last. The command is shared,
 * changing state: a row may empty data94, replace it, or fill data92 and fields, and the rows
 * below see the result. compilepatterns has to run before the first command, because a patterned
 * row without a compiled pattern accepts nothing. Two rows without a handler renew idle times and
 * work out the account binding in mid-walk.
 */
#include "chain.h"

#include <iterator>

#include "crashline.h"
#include "handlers.h"
#include "keyword.h"
#include "patterns.h"
#include "world.h"
#include "worldqueries.h"

namespace {
// Null until setlinkobserver is called, so runchain tests it before each use. There is one slot,
// and a new observer replaces the one before.
linkobserver observer = nullptr;
using enum kind;
using b = binding;

// clang-format off
#define LINK(keyword, test, who, handler, pattern) chainlink{keyword, test, who, handler, pattern, nullptr, __LINE__}
// Row order is part of the behaviour. "boardothership 5" is taken and emptied by its own row; if
// the "board" row stood above it, that row would match first, hand on "thership 5" and overwrite
// the text. Put a longer keyword above a shorter one that begins it. The array is not const
// because compilepatterns fills in the pattern pointers. The groups of a pattern reach the builder
// handlers as fields 1, 2 and so on, so a changed pattern needs the same change in its handler.
chainlink chain[] = {
    // keyword                kind           binding     handler                     pattern
    LINK("bootall",            exact,         b::admin,   handle::bootall,            ""),
    LINK("connecting",         exact,         b::any,     handle::connecting,         ""),
    LINK("disconnectacc",      exact,         b::any,     handle::disconnectacc,      ""),
    LINK("newacc",             prefixpattern, b::any,     handle::newacc,             "account(.*),(.*)"),
    LINK("upgrade",            prefix,        b::player,  handle::upgrade,            ""),
    LINK("weapupgrade",        prefix,        b::player,  handle::weapupgrade,        ""),
    LINK("easy",               prefix,        b::player,  handle::easy,               ""),
    LINK("newsystem",          pattern,       b::builder, handle::newsystem,
         "newsystem(.*),(.*),(.*),(.*),(.*),(.*)"),
    LINK("repsystem",          prefix,        b::player,  handle::repsystem,          ""),
    LINK("copyplayer",         prefixkept,    b::player,  handle::copyplayer,         ""),
    LINK("begintractor",       exact,         b::player,  handle::begintractor,       ""),
    LINK("stoptractor",        exact,         b::player,  handle::stoptractor,        ""),
    LINK("miningangle",        prefix,        b::player,  handle::miningangle,        ""),
    LINK("itembuy",            prefix,        b::player,  handle::itembuy,            ""),
    LINK("phit",               prefixkept,    b::player,  handle::phit,               ""),
    LINK("hit",                prefixkept,    b::player,  handle::hit,                ""),
    LINK("healthcheck",        exact,         b::player,  handle::healthcheck,        ""),
    LINK("fireweapon",         exact,         b::player,  handle::fireweapon,         ""),
    LINK("ammocheck",          exact,         b::player,  handle::ammocheck,          ""),
    LINK("weap",               prefixword,    b::player,  handle::weap,               ""),
    LINK("newladder",          pattern,       b::builder, handle::newladder,          "newladder(.*),(.*),(.*),(.*)"),
    LINK("newcargolift",       pattern,       b::builder, handle::newcargolift,
         "newcargolift(.*),(.*),(.*),(.*)"),
    LINK("newshipname",        prefix,        b::player,  handle::newshipname,        ""),
    LINK("repship",            prefix,        b::player,  handle::repship,            ""),
    LINK("renameship",         prefix,        b::player,  handle::renameship,         ""),
    LINK("",                   refreshidle,   b::player,  nullptr,                    ""),
    LINK("pm",                 pattern,       b::player,  handle::pm,                 "pm(.*)_(.*)"),
    LINK("optionsmenu",        exact,         b::player,  handle::optionsmenu,        ""),
    LINK("options",            prefix,        b::player,  handle::options,            ""),
    LINK("sellship",           prefix,        b::player,  handle::sellship,           ""),
    LINK("ping",               exact,         b::player,  handle::ping,               ""),
    LINK("newsound",           pattern,       b::builder, handle::newsound,           "newsound(.*),(.*),(.*),(.*)"),
    LINK("boardothership",     prefix,        b::player,  handle::boardothership,     ""),
    LINK("security",           prefix,        b::player,  handle::security,           ""),
    LINK("removeowner",        prefix,        b::player,  handle::removeowner,        ""),
    LINK("addplayer",          prefix,        b::player,  handle::addplayer,          ""),
    LINK("bans",               exact,         b::admin,   handle::bans,               ""),
    LINK("ban",                prefixword,    b::admin,   handle::ban,                ""),
    LINK("policys",            exact,         b::admin,   handle::policys,            ""),
    LINK("policyread",         prefix,        b::admin,   handle::policyread,         ""),
    LINK("initwarp",           exact,         b::admin,   handle::initwarp,           ""),
    LINK("unloadship",         prefix,        b::player,  handle::unloadship,         ""),
    LINK("loadship",           prefix,        b::player,  handle::loadship,           ""),
    // The pattern finds "deck" inside "newdeck...".
    LINK("newdeck",            pattern,       b::builder, handle::newdeck,            "deck(.*),(.*),(.*)"),
    LINK("placeconsole",       exactconsumed, b::builder, handle::placeconsole,       ""),
    LINK("placeconsolesystem", prefix,        b::builder, handle::placeconsolesystem, ""),
    LINK("placeconsolename",   prefix,        b::builder, handle::placeconsolename,   ""),
    LINK("placeconsolex",      prefix,        b::builder, handle::placeconsolex,      ""),
    LINK("placeconsoley",      prefix,        b::builder, handle::placeconsoley,      ""),
    LINK("placeconsolez",      prefix,        b::builder, handle::placeconsolez,      ""),
    LINK("placeconsolestation", prefix,       b::builder, handle::placeconsolestation, ""),
    LINK("placeconsoleskill",  prefix,        b::builder, handle::placeconsoleskill,  ""),
    LINK("placeendconsole",    exact,         b::builder, handle::placeendconsole,    ""),
    LINK("systemscan",         prefix,        b::player,  handle::systemscan,         ""),
    LINK("target",             prefix,        b::player,  handle::target,             ""),
    LINK("autodest",           prefix,        b::player,  handle::autodest,           ""),
    LINK("copyfile",           exact,         b::admin,   handle::copyfile,           ""),
    LINK("deck",               prefix,        b::player,  handle::deck,               ""),
    LINK("hullstatus",         exact,         b::player,  handle::hullstatus,         ""),
    LINK("destroy",            prefix,        b::admin,   handle::destroy,            ""),
    LINK("checkcredits",       exact,         b::player,  handle::checkcredits,       ""),
    LINK("newairlock",         pattern,       b::builder, handle::newairlock,         "newairlock(.*),(.*),(.*)"),
    LINK("newdoor",            pattern,       b::builder, handle::newdoor,
         "newdoor(.*),(.*),(.*),(.*),(.*),(.*)"),
    LINK("newwall",            pattern,       b::builder, handle::newwall,
         "newwall(.*),(.*),(.*),(.*),(.*)"),
    LINK("newroom",            pattern,       b::builder, handle::newroom,
         "newroom(.*)_(.*)_(.*)_(.*)_(.*)_(.*)_(.*)_(.*)_(.*)"),
    LINK("teleport",           pattern,       b::admin,   handle::teleport,           "teleport(.*),(.*)"),
    LINK("newship",            pattern,       b::builder, handle::newship,
         "newship(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*)"),
    LINK("itemuse",            prefix,        b::player,  handle::itemuse,            ""),
    LINK("inventory",          exact,         b::player,  handle::inventory,          ""),
    LINK("initships",          exact,         b::admin,   handle::initships,          ""),
    LINK("initplanets",        exact,         b::admin,   handle::initplanets,        ""),
    LINK("initsystems",        exact,         b::admin,   handle::initsystems,        ""),
    LINK("shippa",             exact,         b::player,  handle::shippa,             ""),
    LINK("pa",                 prefix,        b::player,  handle::pa,                 ""),
    LINK("place",              pattern,       b::player,  handle::place,              "place(.*),(.*),(.*)"),
    LINK("dockat",             prefix,        b::player,  handle::dockat,             ""),
    LINK("buyship",            prefix,        b::player,  handle::buyship,            ""),
    LINK("shiptype",           prefix,        b::player,  handle::shiptype,           ""),
    LINK("nameship",           prefix,        b::player,  handle::nameship,           ""),
    LINK("shiplist",           exact,         b::player,  handle::shiplist,           ""),
    LINK("viewmenu",           exact,         b::player,  handle::viewmenu,           ""),
    LINK("dockship",           prefixkept,    b::player,  handle::dockship,           ""),
    LINK("setdest",            prefixkeptpattern, b::player, handle::setdest,         "dest(.*),(.*),(.*)"),
    LINK("setgal",             prefixkeptpattern, b::player, handle::setgal,          "dest(.*),(.*),(.*)"),
    LINK("scan",               prefix,        b::player,  handle::scan,               ""),
    LINK("board",              prefixkept,    b::player,  handle::board,              ""),
    LINK("chat",               prefix,        b::player,  handle::chat,               ""),
    LINK("speedstatus",        exact,         b::player,  handle::speedstatus,        ""),
    LINK("setspeed",           prefix,        b::player,  handle::setspeed,           ""),
    LINK("heading",            prefix,        b::player,  handle::heading,            ""),
    LINK("locationstatus",     exact,         b::player,  handle::locationstatus,     ""),
    LINK("aboutstatus",        exact,         b::player,  handle::aboutstatus,        ""),
    LINK("consoleuse",         prefix,        b::player,  handle::consoleuse,         ""),
    LINK("action",             exact,         b::player,  handle::action,             ""),
    LINK("skillinfo",          prefix,        b::player,  handle::skillinfo,          ""),
    LINK("selectskill",        prefix,        b::player,  handle::selectskill,        ""),
    LINK("dooropen",           prefixkept,    b::player,  handle::dooropen,           ""),
    LINK("doorclose",          prefixkept,    b::player,  handle::doorclose,          ""),
    LINK("walk",               pattern,       b::player,  handle::walk,               "walk(.*),(.*),(.*),(.*),(.*)"),
    LINK("who",                exact,         b::player,  handle::who,                ""),
    LINK("logacc",             prefixpattern, b::any,     handle::logacc,             "account(.*),(.*)"),
    LINK("",                   rebind,        b::any,     nullptr,                    ""),
    LINK("playerlist",         exact,         b::account, handle::playerlist,         ""),
    LINK("changepwd",          prefix,        b::account, handle::changepwd,          ""),
    LINK("delplayer",          prefix,        b::account, handle::delplayer,          ""),
    LINK("newplayer",          prefix,        b::account, handle::newplayer,          ""),
    LINK("setname",            prefix,        b::account, handle::setname,            ""),
};
#undef LINK
// clang-format on

// The compiled patterns of the rows, one per row.
commandpattern compiled[std::size(chain)];

// Every player record bound to the sender has just been heard from.
void refreshplayers(int32_t clientid) {
  // Slots count from 1, and an id of 0 marks a record without a connection, so the first test
  // keeps a client id of 0 from matching all of those. The loop does not stop at the first match,
  // because it has to reach each record with this id.
  for (long i = 1; i <= players.size(); ++i)
    if (players[i].id != 0 && players[i].id == clientid) players[i].idaltimer2 = now();
}

// The binding as the account rows see it (0 none, 1 an online player, 2 an account): the
// account test comes second and wins.
int64_t currentbinding(int32_t clientid) {
  // A sender can be bound both ways at once: loadcharacter gives the new player record the
  // client's id but clears the account's id only for a finished character. While the two skills
  // are being chosen the result is therefore meant to be 2, not 1.
  int64_t found = 0;
  if (playerofclient(clientid) != 0) found = 1;
  if (accountofclient(clientid) != 0) found = 2;
  return found;
}

// Rows of the other bindings pass without an item lookup. For the two staff bindings playerindex
// is not 0 here, since runchain has already skipped these rows for a sender that came in without a
// player.
bool staffallowed(binding who, const command& cmd) {
  if (who != binding::admin && who != binding::builder) return true;
  return holdsitem(long(cmd.playerindex), who == binding::admin ? "administration staff" : "builder staff");
}

// A row whose pattern is null, because it was not compiled or failed to compile, is refused here
// instead of being dereferenced. On a match the groups are left in cmd.fields for the handler.
bool fits(const chainlink& link, const std::string& text, command& cmd) {
  return link.pattern && link.pattern->split(text, cmd.fields);
}

// The argument of a prefix command: the text after the keyword and one more character.
std::string argument(const command& cmd, std::string_view keyword) {
  // With the keyword "chat", the text "chat hello" gives "hello": the character after the keyword
  // is skipped whatever it is. The result is a string of its own, so it outlives the change that
  // passes makes to data94 straight afterwards.
  return std::string(keyvalue(cmd.data94, keyword));
}

// Applies one row's test to the command's text; true when its handler is to run.
bool passes(const chainlink& link, command& cmd) {
  // This is a reference, so clearing or assigning it changes cmd.data94 itself, and with it what
  // the following rows are tested against.
  std::string& text = cmd.data94;
  switch (link.test) {
    // Neither data92 nor fields is set here, so a handler of an exact row must not read an
    // argument from them; they hold whatever was there before.
    case exact:
      return text == link.keyword;
    case exactconsumed:
      if (text != link.keyword) return false;
      // The copy has to come before the clear, or data92 would be empty too.
      cmd.data92 = text;
      text.clear();
      return true;
    case prefix:
    case prefixword:
    case prefixpattern:
      // The stricter test is what separates "ban" from "bans": the "bans" row leaves its text in
      // place, and the "ban" row below it must not take that text as a ban command.
      if (link.test == prefixword ? !keytest2(text, link.keyword) : !keytest(text, link.keyword)) return false;
      cmd.data92 = argument(cmd, link.keyword);
      // The text is emptied before the pattern is tried. A "newacc" whose argument does not fit is
      // thus used up although its handler does not run, and no later row gets to interpret it.
      text.clear();
      // The pattern is applied to the argument, not to the whole text, so its patterntext leaves
      // out the command keyword.
      return link.test != prefixpattern || fits(link, cmd.data92, cmd);
    case prefixkept:
    case prefixkeptpattern:
      if (!keytest(text, link.keyword)) return false;
      cmd.data92 = argument(cmd, link.keyword);
      // From here on the later rows are tested against the argument alone. "setdest dest1,2,3"
      // leaves "dest1,2,3" as both text and data92, and the row's pattern then splits that into 1,
      // 2 and 3.
      text = cmd.data92;
      return link.test != prefixkeptpattern || fits(link, cmd.data92, cmd);
    case pattern:
      // The keyword test is needed beside the pattern, because a pattern may match further inside
      // the text. Here the pattern sees the whole text, keyword included, and the text stays as it
      // was for the rows below.
      return keytest(text, link.keyword) && fits(link, text, cmd);
    // runchain deals with these two kinds before it calls passes; they are listed so that the
    // switch names every kind.
    case refreshidle:
    case rebind:
      return false;
  }
  return false;
}
}  // namespace

// Returns false when a pattern fails to compile, but still goes through the remaining rows, so one
// bad pattern disables only its own row. A second call keeps the patterns that are already
// compiled and tries the failed ones again.
bool compilepatterns() {
  bool ok = true;
  for (size_t i = 0; i < std::size(chain); ++i) {
    if (chain[i].patterntext.empty()) continue;
    // compile stands to the left of "&& ok" on purpose: the other way round, the first failure
    // would short-circuit and leave all later patterns uncompiled.
    if (!compiled[i].compiled()) ok = compiled[i].compile(chain[i].patterntext) && ok;
    // The pointer goes into the static array at the same index as the row, so it stays valid for
    // the whole run.
    chain[i].pattern = compiled[i].compiled() ? &compiled[i] : nullptr;
  }
  return ok;
}

// The span refers to the static table, so it may be kept. Until compilepatterns has run, its
// patterned rows carry a null pattern.
std::span<const chainlink> commandchain() { return chain; }

void setlinkobserver(linkobserver o) { observer = o; }

// Takes the command by reference and uses it up: afterwards data94, data92, fields and
// accountindex may all differ from what the caller passed in. Handlers get it as const, so between
// rows only passes and the rebind step change it.
void runchain(command& cmd, std::span<const chainlink> links) {
  int64_t found = cmd.playerindex != 0 ? 1 : 0;
  const bool playerbound = found == 1;  // holds for the whole player block
  for (const chainlink& link : links) {
    // Set before any test, so that a crash inside a handler, or in the matching itself, is put
    // down to the row being worked on.
    setcrashline(link.line);
    switch (link.who) {
      case binding::any:
        break;
      case binding::player:
      case binding::admin:
      case binding::builder:
        // Staff rows share the player gate here; the item they also need is looked up only after
        // the text has matched.
        if (!playerbound) continue;
        break;
      case binding::account:
        // found starts as 0 or 1 and can become 2 only at the rebind row, so an account row placed
        // above that row would be skipped for every sender.
        if (found != 2) continue;
        break;
    }
    if (link.test == refreshidle) {
      refreshplayers(cmd.clientid);
      continue;
    }
    if (link.test == rebind) {
      // Worked out at this point in the walk, so that a binding changed by a handler further up
      // counts for the rows below.
      found = currentbinding(cmd.clientid);
      // The account handlers find their record through this index, as setname does, so it has to
      // be renewed together with found.
      cmd.accountindex = accountofclient(cmd.clientid);
      continue;
    }
    // passes comes first because it also prepares the command, and the staff check comes last so
    // that items are looked up only for a matching row. A staff command sent without the item is
    // therefore still consumed when its kind empties the text: "ban joe" from an ordinary player
    // does nothing and leaves no text behind.
    if (passes(link, cmd) && link.handler && staffallowed(link.who, cmd)) {
      // Called after passes, so the observer sees data92 and fields already filled in, and before
      // the handler has had any effect.
      if (observer) observer(link, cmd);
      link.handler(cmd);
    }
  }
}

void runchain(command& cmd) { runchain(cmd, chain); }
