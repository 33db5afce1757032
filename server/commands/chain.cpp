#include "chain.h"

#include "crashline.h"
#include "handlers.h"
#include "keyword.h"
#include "loopstate.h"
#include "world.h"
#include "worldqueries.h"

std::string data94;
int64_t foundid = 0;
std::vector<std::string> fields;

namespace {
linkobserver observer = nullptr;
using enum kind;
using b = binding;
namespace p = patterns;

// clang-format off
#define LINK(keyword, test, who, handler, pattern) chainlink{keyword, test, who, handler, pattern, __LINE__}
const chainlink chain[] = {
    // keyword               kind     binding      handler                    pattern
    LINK("bootall",            E,  b::admin,   handle::bootall,            nullptr),
    LINK("connecting",         E,  b::any,     handle::connecting,         nullptr),
    LINK("disconnectacc",      E,  b::any,     handle::disconnectacc,      nullptr),
    LINK("newacc",             CM, b::any,     handle::newacc,             &p::acc),
    LINK("upgrade",            C,  b::player,  handle::upgrade,            nullptr),
    LINK("weapupgrade",        C,  b::player,  handle::weapupgrade,        nullptr),
    LINK("easy",               C,  b::player,  handle::easy,               nullptr),
    LINK("newsystem",          M,  b::builder, handle::newsystem,          &p::newsystem),
    LINK("repsystem",          C,  b::player,  handle::repsystem,          nullptr),
    LINK("copyplayer",         K,  b::player,  handle::copyplayer,         nullptr),
    LINK("begintractor",       E,  b::player,  handle::begintractor,       nullptr),
    LINK("stoptractor",        E,  b::player,  handle::stoptractor,        nullptr),
    LINK("miningangle",        C,  b::player,  handle::miningangle,        nullptr),
    LINK("itembuy",            C,  b::player,  handle::itembuy,            nullptr),
    LINK("phit",               K,  b::player,  handle::phit,               nullptr),
    LINK("hit",                K,  b::player,  handle::hit,                nullptr),
    LINK("healthcheck",        E,  b::player,  handle::healthcheck,        nullptr),
    LINK("fireweapon",         E,  b::player,  handle::fireweapon,         nullptr),
    LINK("ammocheck",          E,  b::player,  handle::ammocheck,          nullptr),
    LINK("weap",               C2, b::player,  handle::weap,               nullptr),
    LINK("newladder",          M,  b::builder, handle::newladder,          &p::newladder),
    LINK("newcargolift",       M,  b::builder, handle::newcargolift,       &p::newcargolift),
    LINK("newshipname",        C,  b::player,  handle::newshipname,        nullptr),
    LINK("repship",            C,  b::player,  handle::repship,            nullptr),
    LINK("renameship",         C,  b::player,  handle::renameship,         nullptr),
    LINK("",                   refresh, b::player, nullptr,                nullptr),
    LINK("pm",                 M,  b::player,  handle::pm,                 &p::pm),
    LINK("optionsmenu",        E,  b::player,  handle::optionsmenu,        nullptr),
    LINK("options",            C,  b::player,  handle::options,            nullptr),
    LINK("sellship",           C,  b::player,  handle::sellship,           nullptr),
    LINK("ping",               E,  b::player,  handle::ping,               nullptr),
    LINK("newsound",           M,  b::builder, handle::newsound,           &p::newsound),
    LINK("boardothership",     C,  b::player,  handle::boardothership,     nullptr),
    LINK("security",           C,  b::player,  handle::security,           nullptr),
    LINK("removeowner",        C,  b::player,  handle::removeowner,        nullptr),
    LINK("addplayer",          C,  b::player,  handle::addplayer,          nullptr),
    LINK("bans",               E,  b::admin,   handle::bans,               nullptr),
    LINK("ban",                C2, b::admin,   handle::ban,                nullptr),
    LINK("policys",            E,  b::admin,   handle::policys,            nullptr),
    LINK("policyread",         C,  b::admin,   handle::policyread,         nullptr),
    LINK("initwarp",           E,  b::admin,   handle::initwarp,           nullptr),
    LINK("unloadship",         C,  b::player,  handle::unloadship,         nullptr),
    LINK("loadship",           C,  b::player,  handle::loadship,           nullptr),
    LINK("newdeck",            M,  b::builder, handle::newdeck,            &p::newdeck),
    LINK("placeconsole",       Ec, b::builder, handle::placeconsole,       nullptr),
    LINK("placeconsolesystem", C,  b::builder, handle::placeconsolesystem, nullptr),
    LINK("placeconsolename",   C,  b::builder, handle::placeconsolename,   nullptr),
    LINK("placeconsolex",      C,  b::builder, handle::placeconsolex,      nullptr),
    LINK("placeconsoley",      C,  b::builder, handle::placeconsoley,      nullptr),
    LINK("placeconsolez",      C,  b::builder, handle::placeconsolez,      nullptr),
    LINK("placeconsolestation", C, b::builder, handle::placeconsolestation, nullptr),
    LINK("placeconsoleskill",  C,  b::builder, handle::placeconsoleskill,  nullptr),
    LINK("placeendconsole",    E,  b::builder, handle::placeendconsole,    nullptr),
    LINK("systemscan",         C,  b::player,  handle::systemscan,         nullptr),
    LINK("target",             C,  b::player,  handle::target,             nullptr),
    LINK("autodest",           C,  b::player,  handle::autodest,           nullptr),
    LINK("copyfile",           E,  b::admin,   handle::copyfilecommand,    nullptr),
    LINK("deck",               C,  b::player,  handle::deck,               nullptr),
    LINK("hullstatus",         E,  b::player,  handle::hullstatus,         nullptr),
    LINK("destroy",            C,  b::admin,   handle::destroy,            nullptr),
    LINK("checkcredits",       E,  b::player,  handle::checkcredits,       nullptr),
    LINK("newairlock",         M,  b::builder, handle::newairlock,         &p::newairlock),
    LINK("newdoor",            M,  b::builder, handle::newdoor,            &p::newdoor),
    LINK("newwall",            M,  b::builder, handle::newwall,            &p::newwall),
    LINK("newroom",            M,  b::builder, handle::newroom,            &p::newroom),
    LINK("teleport",           M,  b::admin,   handle::teleport,           &p::teleport),
    LINK("newship",            M,  b::builder, handle::newship,            &p::newship2),
    LINK("itemuse",            C,  b::player,  handle::itemuse,            nullptr),
    LINK("inventory",          E,  b::player,  handle::inventory,          nullptr),
    LINK("initships",          E,  b::admin,   handle::initships,          nullptr),
    LINK("initplanets",        E,  b::admin,   handle::initplanets,        nullptr),
    LINK("initsystems",        E,  b::admin,   handle::initsystems,        nullptr),
    LINK("shippa",             E,  b::player,  handle::shippa,             nullptr),
    LINK("pa",                 C,  b::player,  handle::pa,                 nullptr),
    LINK("place",              M,  b::player,  handle::place,              &p::place),
    LINK("dockat",             C,  b::player,  handle::dockat,             nullptr),
    LINK("buyship",            C,  b::player,  handle::buyship,            nullptr),
    LINK("shiptype",           C,  b::player,  handle::shiptype,           nullptr),
    LINK("nameship",           C,  b::player,  handle::nameship,           nullptr),
    LINK("shiplist",           E,  b::player,  handle::shiplist,           nullptr),
    LINK("viewmenu",           E,  b::player,  handle::viewmenu,           nullptr),
    LINK("dockship",           K,  b::player,  handle::dockship,           nullptr),
    LINK("setdest",            KM, b::player,  handle::setdest,            &p::dest),
    LINK("setgal",             KM, b::player,  handle::setgal,             &p::dest),
    LINK("scan",               C,  b::player,  handle::scan,               nullptr),
    LINK("board",              K,  b::player,  handle::board,              nullptr),
    LINK("chat",               C,  b::player,  handle::chat,               nullptr),
    LINK("speedstatus",        E,  b::player,  handle::speedstatus,        nullptr),
    LINK("setspeed",           C,  b::player,  handle::setspeed,           nullptr),
    LINK("heading",            C,  b::player,  handle::heading,            nullptr),
    LINK("locationstatus",     E,  b::player,  handle::locationstatus,     nullptr),
    LINK("aboutstatus",        E,  b::player,  handle::aboutstatus,        nullptr),
    LINK("consoleuse",         C,  b::player,  handle::consoleuse,         nullptr),
    LINK("action",             E,  b::player,  handle::action,             nullptr),
    LINK("skillinfo",          C,  b::player,  handle::skillinfo,          nullptr),
    LINK("selectskill",        C,  b::player,  handle::selectskill,        nullptr),
    LINK("dooropen",           K,  b::player,  handle::dooropen,           nullptr),
    LINK("doorclose",          K,  b::player,  handle::doorclose,          nullptr),
    LINK("walk",               M,  b::player,  handle::walk,               &p::walk),
    LINK("who",                E,  b::player,  handle::who,                nullptr),
    LINK("logacc",             CM, b::any,     handle::logacc,             &p::acc),
    LINK("",                   rebind, b::any, nullptr,                    nullptr),
    LINK("playerlist",         E,  b::account, handle::playerlist,         nullptr),
    LINK("changepwd",          C,  b::account, handle::changepwd,          nullptr),
    LINK("delplayer",          C,  b::account, handle::delplayer,          nullptr),
    LINK("newplayer",          C,  b::account, handle::newplayercommand,   nullptr),
    LINK("setname",            C,  b::account, handle::setname,            nullptr),
};
#undef LINK
// clang-format on

// Every player record bound to the sender has just been heard from.
void refreshidle() {
  for (long i = 1; i <= players.size(); ++i)
    if (players[i].id != 0 && players[i].id == clientid) players[i].idaltimer2 = now();
}

// The binding as the account links see it: the account test comes second and wins.
int64_t currentbinding() {
  int64_t found = 0;
  if (playerofclient(clientid) != 0) found = 1;
  if (accountofclient(clientid) != 0) found = 2;
  return found;
}

bool staffallowed(binding who) {
  if (who != binding::admin && who != binding::builder) return true;
  newplayer = playerofclient(clientid);
  return holdsitem(long(newplayer), who == binding::admin ? "administration staff" : "builder staff");
}

// The argument of a prefix command: the text after the keyword and one more character.
std::string argument(std::string_view keyword) { return std::string(keyvalue(data94, keyword)); }

// Applies one link's test to the text; true when its handler is to run.
bool passes(const chainlink& link) {
  switch (link.test) {
    case E:
      return data94 == link.keyword;
    case Ec:
      if (data94 != link.keyword) return false;
      data92 = data94;
      data94.clear();
      return true;
    case C:
    case C2:
    case CM:
      if (link.test == C2 ? !keytest2(data94, link.keyword) : !keytest(data94, link.keyword)) return false;
      data92 = argument(link.keyword);
      data94.clear();
      return link.test != CM || link.pattern->split(data92, fields);
    case K:
    case KM:
      if (!keytest(data94, link.keyword)) return false;
      data92 = argument(link.keyword);
      data94 = data92;
      return link.test != KM || link.pattern->split(data92, fields);
    case M:
      return keytest(data94, link.keyword) && link.pattern->split(data94, fields);
    case refresh:
    case rebind:
      return false;
  }
  return false;
}
}  // namespace

std::span<const chainlink> commandchain() { return chain; }

void setlinkobserver(linkobserver o) { observer = o; }

void runchain(std::span<const chainlink> links) {
  foundid = playerofclient(clientid) != 0 ? 1 : 0;
  const bool playerbound = foundid == 1;  // holds for the whole player block
  for (const chainlink& link : links) {
    setcrashline(link.line);
    switch (link.who) {
      case binding::any:
        break;
      case binding::player:
      case binding::admin:
      case binding::builder:
        if (!playerbound) continue;
        break;
      case binding::account:
        if (foundid != 2) continue;
        break;
    }
    if (link.test == refresh) {
      refreshidle();
      continue;
    }
    if (link.test == rebind) {
      foundid = currentbinding();
      continue;
    }
    if (passes(link) && link.handler && staffallowed(link.who)) {
      if (observer) observer(link);
      link.handler();
    }
  }
}

void runchain() { runchain(chain); }
