// The command chain: which links fire for a text and a sender's binding, with what argument,
// and the staff gate before the administration and builder commands.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "admin.h"
#include "chain.h"
#include "worldqueries.h"
#include "commandworld.h"
#include "world.h"

namespace {
// One link that fired, in a form that can be compared. For a link that sets no argument of its
// own, the argument is whatever data92 held before.
struct fired {
  std::string keyword;
  std::string argument;            // data92 as the handler saw it
  std::vector<std::string> split;  // the pattern's groups 1, 2, ... (patterned links)
  bool operator==(const fired&) const = default;
};
// Lets a failed comparison print readable firings, such as place("untouched", [1], [2], [3]).
std::ostream& operator<<(std::ostream& out, const fired& f) {
  out << f.keyword << "(\"" << f.argument << "\"";
  for (auto& s : f.split) out << ", [" << s << "]";
  return out << ")";
}

// Shared by the observer and the tests. watch only ever appends, so a test must clear it before
// running the chain.
std::vector<fired> firings;
// Takes the place of the real handlers, so a command such as bootall can be matched without being
// carried out.
void quiet(const command&) {}
void watch(const chainlink& link, const command& cmd) {
  fired f{std::string(link.keyword), cmd.data92, {}};
  // Entry 0 of fields is skipped, so split starts at the first group. A link without a pattern
  // records no split, whatever fields holds at that moment.
  if (link.pattern && cmd.fields.size() > 1) f.split.assign(cmd.fields.begin() + 1, cmd.fields.end());
  firings.push_back(f);
}

// The real chain with every handler made quiet, so only the tests and bindings act.
std::vector<chainlink> quietchain() {
  // Works on a copy, so the chain that other tests run keeps its real handlers. Links that have no
  // handler stay that way.
  std::vector<chainlink> links(commandchain().begin(), commandchain().end());
  for (auto& l : links)
    if (l.handler) l.handler = quiet;
  return links;
}

// Both has a player and an account on one connection. Admin and builder are online players who
// also hold the matching staff.
enum class sender { unbound, account, player, both, admin, builder };

struct chaincase {
  // Used as the name of the generated test too, so it has to be unique and made of letters, digits
  // and underscores only.
  const char* name;
  sender who;
  std::string text;
  // In the order of firing. An empty list means that no link may fire.
  std::vector<fired> expected;
};

// clang-format off
const char* sendername(sender who) {
  switch (who) {
    case sender::unbound: return "unbound";
    case sender::account: return "account";
    case sender::player: return "player";
    case sender::both: return "player and account";
    case sender::admin: return "admin";
    case sender::builder: return "builder";
  }
  // Reached only for a value outside the enumerators; each of those returns from the switch.
  return "?";
}
// clang-format on

// A failing case names itself, its sender and its text.
void PrintTo(const chaincase& c, std::ostream* out) {
  *out << c.name << " (" << sendername(c.who) << " sends \"" << c.text << "\")";
}

// Joins the world fixture to the case table, so every case is a test of its own with its own
// setup.
class chaintest : public commandworld, public ::testing::WithParamInterface<chaincase> {};

}  // namespace

// Sets up the sender's binding and runs the text through the quiet chain.
static std::vector<fired> run(sender who, const std::string& text) {
  using helper = commandworld;
  const int port = 40001;
  helper::clientat(port);
  if (who == sender::account || who == sender::both) helper::boundaccount(port);
  // Every sender but unbound and account gets a player. Both has already been given its account
  // above and so ends up with the two bindings.
  if (who != sender::unbound && who != sender::account) {
    long p = helper::onlineplayer(port);
    if (who == sender::admin) players[p].inventory.append().name = "administration staff";
    if (who == sender::builder) players[p].inventory.append().name = "builder staff";
  }
  command cmd = commandfrom(helper::clientat(port), text);
  // A marker that shows whether a link sets the argument: "ban x" reports "x", while "bans" leaves
  // "untouched" standing.
  cmd.data92 = "untouched";
  firings.clear();
  setlinkobserver(watch);
  // Built on the first call and shared by all later cases, which is fine because running the chain
  // takes the links as they are.
  static const std::vector<chainlink> links = quietchain();
  runchain(cmd, links);
  return firings;
}

TEST_P(chaintest, firesitslinks) {
  // The table fixes some less obvious rules. One text can fire several links: "optionsmenu" fires
  // its own link and also options, which drops its keyword and one more character and so gets
  // "enu". Patterns split at the last separator, so "newacc accountbob,se,cret" gives "bob,se" and
  // "cret". A keyword that needs a blank does not match without one, so "weap2" fires nothing.
  const chaincase& c = GetParam();
  EXPECT_EQ(run(c.who, c.text), c.expected) << c.text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    chain, chaintest,
    ::testing::Values(
        chaincase{"weapblank", sender::player, "weap 2", {{"weap", "2", {}}}},
        chaincase{"weapjoined", sender::player, "weap2", {}},
        chaincase{"bansalone", sender::admin, "bans", {{"bans", "untouched", {}}}},
        chaincase{"banaplayer", sender::admin, "ban x", {{"ban", "x", {}}}},
        chaincase{"bansnotadmin", sender::player, "bans", {}},
        chaincase{"optionsmenu", sender::player, "optionsmenu",
                  {{"optionsmenu", "untouched", {}}, {"options", "enu", {}}}},
        chaincase{"placeendconsole", sender::builder, "placeendconsole", {{"placeendconsole", "untouched", {}}}},
        chaincase{"placeconsole", sender::builder, "placeconsole", {{"placeconsole", "placeconsole", {}}}},
        chaincase{"placeconsolex", sender::builder, "placeconsolex 4", {{"placeconsolex", "4", {}}}},
        chaincase{"placeconsolenotbuilder", sender::player, "placeconsolename a,b,c", {}},
        chaincase{"place", sender::player, "place1,2,3", {{"place", "untouched", {"1", "2", "3"}}}},
        chaincase{"chatalone", sender::player, "chat", {{"chat", "", {}}}},
        chaincase{"chattext", sender::player, "chat hello there", {{"chat", "hello there", {}}}},
        chaincase{"upgradeunderscore", sender::player, "upgrade_damage", {{"upgrade", "damage", {}}}},
        chaincase{"weapupgrade", sender::player, "weapupgrade plasma rifle", {{"weapupgrade", "plasma rifle", {}}}},
        chaincase{"copyplayerwho", sender::player, "copyplayer who", {{"copyplayer", "who", {}}, {"who", "who", {}}}},
        chaincase{"hitehit", sender::player, "hit ehit3,40", {{"hit", "ehit3,40", {}}}},
        chaincase{"phit", sender::player, "phit 10", {{"phit", "10", {}}}},
        chaincase{"setdest", sender::player, "setdest dest1,-2,3",
                  {{"setdest", "dest1,-2,3", {"1", "-2", "3"}}}},
        chaincase{"setdestbad", sender::player, "setdest 1,2", {}},
        chaincase{"pmlastunderscore", sender::player, "pmbob_hi_there", {{"pm", "untouched", {"bob_hi", "there"}}}},
        chaincase{"walk", sender::player, "walk1,2,3,step,metal",
                  {{"walk", "untouched", {"1", "2", "3", "step", "metal"}}}},
        chaincase{"newdeck", sender::builder, "newdeckbridge,4,8", {{"newdeck", "untouched", {"bridge", "4", "8"}}}},
        chaincase{"newshipname", sender::player, "newshipname Swift", {{"newshipname", "Swift", {}}}},
        chaincase{"boardothership", sender::player, "boardothership orion", {{"boardothership", "orion", {}}}},
        chaincase{"board", sender::player, "board 2", {{"board", "2", {}}}},
        chaincase{"consoleuse", sender::player, "consoleuse ship status", {{"consoleuse", "ship status", {}}}},
        chaincase{"accountwho", sender::account, "who", {}},
        chaincase{"accountchat", sender::account, "chat hi", {}},
        chaincase{"accountplayerlist", sender::account, "playerlist", {{"playerlist", "untouched", {}}}},
        chaincase{"accountnewplayer", sender::account, "newplayer Ann Lee", {{"newplayer", "Ann Lee", {}}}},
        chaincase{"bothchat", sender::both, "chat hi", {{"chat", "hi", {}}}},
        chaincase{"bothsetname", sender::both, "setname Ann Lee", {{"setname", "Ann Lee", {}}}},
        chaincase{"unboundplayerlist", sender::unbound, "playerlist", {}},
        chaincase{"unboundwho", sender::unbound, "who", {}},
        chaincase{"unboundconnecting", sender::unbound, "connecting", {{"connecting", "untouched", {}}}},
        chaincase{"unbounddisconnect", sender::unbound, "disconnectacc", {{"disconnectacc", "untouched", {}}}},
        chaincase{"unboundlogacc", sender::unbound, "logacc accountbob,secret",
                  {{"logacc", "accountbob,secret", {"bob", "secret"}}}},
        chaincase{"newacccomma", sender::unbound, "newacc accountbob,se,cret",
                  {{"newacc", "accountbob,se,cret", {"bob,se", "cret"}}}},
        chaincase{"newaccnofit", sender::unbound, "newacc bob", {}},
        chaincase{"playerlogacc", sender::player, "logacc accountbob,pw", {{"logacc", "accountbob,pw", {"bob", "pw"}}}},
        chaincase{"bootallnotadmin", sender::player, "bootall", {}},
        chaincase{"bootalladmin", sender::admin, "bootall", {{"bootall", "untouched", {}}}},
        chaincase{"emptytext", sender::player, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

using chainbinding = commandworld;

TEST_F(chainbinding, everymessageofaplayerrefreshesitsidletime) {
  long p = onlineplayer(40002);
  players[p].idaltimer2 = -1;
  // An empty text and an unknown one: the refresh must not depend on any command being recognised.
  for (std::string text : {"", "nothing known"}) {
    command cmd = commandfrom(clientat(40002), text);
    // Set back for each text, since the run before has already raised it and would hide a missing
    // refresh.
    players[p].idaltimer2 = -1;
    runchain(cmd);
    EXPECT_GE(players[p].idaltimer2, 0) << '"' << text << '"';
  }
}

TEST_F(chainbinding, anaccountonlysenderrefreshesnoplayer) {
  long p = onlineplayer(40003);
  players[p].idaltimer2 = -1;
  // The account sits on a different connection from the player, so the ping must leave the
  // player's -1 alone.
  boundaccount(40004);
  command cmd = commandfrom(clientat(40004), "ping");
  runchain(cmd);
  EXPECT_EQ(players[p].idaltimer2, -1);
}

TEST_F(chainbinding, staffcheckgoestothelatestrecordofthesender) {
  // An older record of the same connection holds the staff; the later one acts and does not.
  long older = onlineplayer(40005);
  players[older].inventory.append().name = "administration staff";
  // Adds a second player on the same connection, this one without staff. If the gate searched
  // every record of the connection, the older one would open it and "bans" would fire.
  onlineplayer(40005);
  command cmd = commandfrom(clientat(40005), "bans");
  firings.clear();
  setlinkobserver(watch);
  static const std::vector<chainlink> links = quietchain();
  runchain(cmd, links);
  EXPECT_TRUE(firings.empty());
}

TEST_F(chainbinding, usedupstaffopensnothing) {
  long p = onlineplayer(40006);
  auto& staff = players[p].inventory.append();
  staff.name = "builder staff";
  // A used item stays in the inventory but no longer counts. Setting it back to 0 below shows that
  // the flag alone decides.
  staff.used = 1;
  EXPECT_FALSE(holdsitem(p, "builder staff"));
  staff.used = 0;
  EXPECT_TRUE(holdsitem(p, "builder staff"));
  // Asking about a row that this test never filled gives false as well.
  EXPECT_FALSE(holdsitem(p + 1, "builder staff"));
}

// ---------------------------------------------------------------- the staff gate

namespace {
// One command and what it needs to have a visible effect when it is allowed. Without that effect,
// the test could not tell a heard command from a refused one.
struct staffcommand {
  const char* text;
  const char* staff;                // the item that opens it
  // Console fields do nothing unless a console has been begun, so their cases send placeconsole
  // first.
  std::vector<std::string> before;  // sent first, with that staff held
  // False only for the second airlock case, where the command changes nothing but still answers
  // with a status, which counts as being heard.
  bool aboard = true;               // sent aboard the kestrel (else standing in it, aboard no ship)
};

// These two names serve both as the staff a command needs and, in the test below, to pick the
// other staff.
const char* const admin = "administration staff";
const char* const builder = "builder staff";

// clang-format off
const staffcommand staffcommands[] = {
    {"bootall", admin, {}},                    {"bans", admin, {}},
    {"ban ann", admin, {}},                    {"policys", admin, {}},
    {"policyread rules", admin, {}},           {"initwarp", admin, {}},
    {"initships", admin, {}},                  {"initplanets", admin, {}},
    {"initsystems", admin, {}},                {"copyfile", admin, {}},
    {"destroy kestrel", admin, {}},            {"teleportann,kestrel", admin, {}},
    {"newsystem1,2,3,4,20,life support", builder, {}},
    {"newladder1,2,3,4", builder, {}},         {"newcargolift1,2,3,9", builder, {}},
    {"newsound4,5,6,a.ogg", builder, {}},      {"newdeckupper,1,2", builder, {}},
    {"placeconsole", builder, {}},
    {"placeconsolesystem helm", builder, {"placeconsole"}},
    {"placeconsolename Helm", builder, {"placeconsole"}},
    {"placeconsolex 1", builder, {"placeconsole"}},
    {"placeconsoley 1", builder, {"placeconsole"}},
    {"placeconsolez 1", builder, {"placeconsole"}},
    {"placeconsolestation sensor scan", builder, {"placeconsole"}},
    {"placeconsoleskill piloting", builder, {"placeconsole"}},
    {"placeendconsole", builder, {"placeconsole"}},
    {"newairlock1,2,3", builder, {}},          {"newairlock1,2,3", builder, {}, false},
    {"newdoor1,2,3,0,a,b", builder, {}},       {"newwall1,2,3,4,5", builder, {}},
    {"newroom1_2_3_4_5_a_b_c_d", builder, {}},
    {"newship1,2,3,,,100,100,nova,freighter,9,e.ogg", builder, {}},
};
// clang-format on

// What a staff command may change: the tables, the requests to the supervisor and the files.
struct worldstate {
  table<player> players;
  table<ship> ships;
  table<planet> planets;
  table<std::string> bans;
  // Request flags in a fixed order, so that a command which only raises one of them still counts
  // as a change.
  std::vector<int64_t> requests;
  // Contents are kept along with the names, so a file that is created, removed or edited makes two
  // states differ.
  std::map<std::string, std::string> files;
  bool operator==(const worldstate&) const = default;
};
worldstate stateofworld() {
  // The values follow the order in which the members are declared; a new member has to be added in
  // the same place here.
  worldstate w{players,
               ships,
               planets,
               bans,
               {bootallrequest, initwarpgates, initships, initplanets, initsystems},
               tempworld::allfiles()};
  // Without this, even a refused command would look like a change, because the chain refreshes the
  // timer before any link matters.
  for (player& p : w.players) p.idaltimer2 = 0;  // every message refreshes it
  return w;
}
}  // namespace

// The station is added first here, so it is ships[1] and the kestrel ships[2], the reverse of the
// order in the builder tests.
class staffgate : public commandworld {
 protected:
  // Row of bob, who sends every command. He starts without staff; the test decides what he holds.
  long holder = 0;

  // The holder stands aboard the kestrel, a fighter with a map file, beside the inderion
  // station where ann stands; the planet moddorit and a policy text are there too.
  void SetUp() override {
    commandworld::SetUp();
    newship({.name = "inderion station"});
    newship({.name = "kestrel", .hull = 50});
    planets.append().name = "moddorit";
    put("ships/inderion station.ship", "name inderion station\r\n");
    put("ships/kestrel.ship", "name kestrel\r\nclass shuttle\r\n");
    put("planets/moddorit.ship", "name moddorit\r\n");
    put("policys/rules.policy", "be kind\r\n");
    put("web/.keep", "");
    dir = "web";
    holder = actor(55001, {.name = "bob", .area = "kestrel"});
    actor(55002, {.name = "ann", .area = "inderion station"});
  }
  void TearDown() override {
    dir.clear();
    // Cleared by hand together with dir, so that a bootall which was heard does not carry over
    // into the next case.
    bootallrequest = 0;
    commandworld::TearDown();
  }
};

// A staff command changes nothing and answers nothing unless its sender holds its own staff,
// not used up: neither nothing held, its staff used up nor the other staff opens it.
TEST_F(staffgate, AStaffCommandIsHeardOnlyFromTheHolderOfItsStaff) {
  // One way of holding, or not holding, the staff. give runs on an emptied inventory, and heard
  // says whether the command must then have an effect.
  struct holding {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the staff of the
    // command is passed in.
    void (*give)(player&, const std::string& staff);
    bool heard;
  };
  const holding holdings[] = {
      {"nothing held", [](player&, const std::string&) {}, false},
      {"its staff used up",
       [](player& p, const std::string& staff) {
         item& held = p.inventory.append();
         held.name = staff;
         held.used = 1;
       },
       false},
      {"the other staff",
       [](player& p, const std::string& staff) { p.inventory.append().name = staff == admin ? builder : admin; },
       false},
      {"its staff", [](player& p, const std::string& staff) { p.inventory.append().name = staff; }, true},
  };
  for (const staffcommand& c : staffcommands) {
    for (const holding& h : holdings) {
      SCOPED_TRACE(std::string(h.name) + ": " + c.text + (c.aboard ? "" : " (aboard no ship)"));
      // Each pair needs a fresh world, as a heard command may have destroyed ships or moved
      // players. The test framework has already called SetUp once and will call TearDown at the
      // end, so tearing down first keeps the calls paired.
      TearDown();
      SetUp();
      player& p = players[holder];
      // The staff is lent only so that the preparing lines get through the gate. The inventory is
      // emptied afterwards, which leaves give alone to decide what is held when the command under
      // test arrives.
      p.inventory.append().name = c.staff;
      for (const std::string& line : c.before) sendas(holder, line);
      p.inventory.clear();
      h.give(p, c.staff);
      // Done after the preparing lines, which are sent while still aboard.
      if (!c.aboard) p.curship = 0;
      // Drops the answers to the preparing lines before the state is taken, so that only the
      // command under test is measured.
      take();
      const worldstate before = stateofworld();
      // Sends the command, so it has to stand between the two states that are compared.
      const bool answered = !sendas(holder, c.text).empty();
      const bool changed = !(stateofworld() == before);
      // Either sign is enough: newsystem changes the ship without a word, while newairlock aboard
      // no ship answers without changing anything. For the three refused holdings, both must be
      // absent.
      EXPECT_EQ(answered || changed, h.heard);
    }
  }
}
