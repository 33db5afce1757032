// Buying, naming, renaming and selling ships and changing a ship's crew, through the real
// command chain over a small world: a station with one bay and a trade console, a docked ship
// the pilot owns, and a shipyard of three classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "chain.h"
#include "command.h"
#include "commandworld.h"
#include "draws.h"
#include "files.h"
#include "lines.h"
#include "shipsave.h"
#include "world.h"

namespace {
// At 500 credits the class is within the 1000 the pilot starts with, and its rank line is the rank
// SetUp gives the pilot, so an order passes both tests and leaves 500.
const std::string fighterclass = "price 500\r\nrank civilion\r\nhull 80\r\nmaxhull 80\r\n";
// This class has no rank line. Its dock block is a bay with x from 1 to 4, y fixed at 2 and z at
// 3, and the two shuttles of a bought ship are expected inside those bounds.
const std::string carrierclass =
    "price 700\r\nhull 300\r\nshuttles 2\r\ndock\r\ndockx 1\r\ndocky 2\r\ndockz 3\r\ndockmaxx 4\r\ndockmaxy 2\r\n"
    "enddock\r\n";
// The price is far beyond the pilot's 1000 credits, so ordering this class is refused unless a
// test rewrites the file.
const std::string titanclass = "price 90000\r\nhull 900\r\n";
}  // namespace

// Fixture for the tests below. Tests that run a table of cases call TearDown and SetUp themselves
// for a fresh world per case, so the two must stay repeatable within one test.
class trade : public commandworld {
 protected:
  // Index into players, counted from 1; it is neither the client's port nor the id that commands
  // are sent with.
  long pilot = 0;

  void SetUp() override {
    commandworld::SetUp();
    // Made first, so the station is ships[1] and the kestrel below is ships[2]; the tests use
    // these indices directly. The bay covers x 10 to 20 at y 5, so an unscripted purchase is
    // expected at its low corner, 10, 5, 0.
    ship& station = newship({.name = "inderion station",
                             .class_ = "space station",
                             .sector = {7, -3, 2},
                             .docks = {{.x = 10, .y = 5, .maxx = 20, .maxy = 5}}});
    // The order matters: tests blank functions[1] to take away renaming, functions[2] selling and
    // functions[3] security.
    newconsole(station, {.functions = {"rename a vessel", "sell a vessel", "security"}});
    newship({.name = "kestrel", .hull = 50, .dockedin = "inderion station", .owners = {"pilot"}});
    // Two price lines, so a sale shows that the first one, 1200, is paid. The short text also lets
    // the rename test see that the file is moved unchanged.
    put("ships/kestrel.ship", "hull 50\r\nprice 1200\r\nprice 5\r\n");

    put("ship classes/fighter/kestrel class", fighterclass);
    put("ship classes/fighter/carrier", carrierclass);
    put("ship classes/dreadnought/titan", titanclass);
    // The only shuttle template. It gives a hull of 20 and no maxhull, and the purchase test
    // expects its shuttles to have a maxhull of 100.
    put("ship classes/shuttle/pod", "hull 20\r\n");
    // The folder is made before dir names it; the tests look here for the second copy of each ship
    // file. The kestrel gets a copy so that a rename has an old one to remove.
    std::filesystem::create_directories("web");
    dir = "web";
    put("web/kestrel.ship", "hull 50\r\n");

    // The pilot stands at console 1 of the station, whose functions decide which commands are
    // answered. The port 54001 is the one say() expects every reply to go to.
    pilot = actor(54001, {.name = "pilot", .area = "inderion station", .console = 1});
    me().credits = 1000;
    me().rank = "civilion";
    scriptdraws(false);
  }
  // Resets dir before the base class takes its world down, so the web folder does not stay set for
  // whatever runs next.
  void TearDown() override {
    dir.clear();
    commandworld::TearDown();
  }
  // Looks the pilot up on every call instead of keeping a reference, because SetUp assigns pilot
  // anew whenever a test restarts its world and tests append further players.
  player& me() { return players[pilot]; }
  // What the pilot's command sent, each with the client it went to.
  std::vector<sentmessage> heard(const std::string& text) {
    // The command carries the pilot's id, not the index. The messages are taken once the whole
    // chain has run, so the result holds what this one command sent, in order.
    command cmd = commandfrom(me().id, text);
    runchain(cmd);
    return take();
  }
  // What the pilot's command sent: replies to the pilot alone (a message to anybody else fails
  // the test).
  texts say(const std::string& text) {
    // A message for another client is reported but still added, so the caller's comparison also
    // shows it. Tests in which a second client should hear something use heard() instead.
    texts got;
    for (const sentmessage& m : heard(text)) {
      EXPECT_EQ(m.port, 54001) << "\"" << m.text << "\" after \"" << text << "\" went to another client";
      got.push_back(m.text);
    }
    return got;
  }
  // Joins the replies of all lines. The last element is therefore the last reply sent, which
  // belongs to an earlier line if the final one was answered with silence.
  texts sayall(const std::vector<std::string>& lines) {
    texts all;
    for (const std::string& line : lines) {
      texts got = say(line);
      all.insert(all.end(), got.begin(), got.end());
    }
    return all;
  }
  // Indices start at 1, which leaves 0 free to mean that no ship has the name. A wreck with hull 0
  // is still found, since only the name is compared.
  static long named(const std::string& name) {
    for (long i = 1; i <= ships.size(); ++i)
      if (ships[i].name == name) return i;
    return 0;
  }
  static bool has(const texts& got, const std::string& text) {
    return std::find(got.begin(), got.end(), text) != got.end();
  }
};

// ---------------------------------------------------------------- the shipyard

TEST_F(trade, TheTypeListNamesEveryClassWithItsPriceText) {
  // The text after the word price is passed on as written: both spaces and the word credits come
  // back in "addprice  700 credits".
  put("ship classes/fighter/carrier", "hull 3\r\nprice  700 credits\r\n");
  texts got = say("shiptype fighter");
  // Folder entries come in no fixed order, so the replies are sorted before comparing. The last
  // one stays out of the sort because shipmenu2 must close the list.
  std::sort(got.begin(), got.end() - 1);
  EXPECT_EQ(got, (texts{"addprice  700 credits", "addprice 500", "addshiptype carrier", "addshiptype kestrel class",
                        "shipmenu2"}));
  // A type that leads out of the class folder gets the closing reply alone, the same as an unknown
  // type. ordershiptype is empty afterwards although fighter was listed just before.
  EXPECT_EQ(say("shiptype ../ships"), texts{"shipmenu2"});
  EXPECT_EQ(me().ordershiptype, "");
  EXPECT_EQ(say("shiptype nowhere"), texts{"shipmenu2"});
}

// An order is held between commands, so a later choice must replace or cancel it. Otherwise a
// cheap accepted order could be named after a dearer class was picked.
TEST_F(trade, AnOrderBuysOneShipOfTheClassAcceptedLast) {
  struct sequence {
    const char* name;
    std::vector<std::string> lines;
    bool bought;
  };
  // The titan costs 90000 and is refused, and that refusal must also drop the fighter ordered
  // before it. In the fourth case merely listing another type is enough to drop the order.
  const sequence cases[] = {
      {"plain order", {"shiptype fighter", "buyship kestrel class", "nameship hawk"}, true},
      {"cheap order, bigger type, refused class",
       {"shiptype fighter", "buyship kestrel class", "shiptype dreadnought", "buyship titan", "nameship hawk"},
       false},
      {"cheap order, refused class of the same type",
       {"shiptype fighter", "buyship kestrel class", "buyship titan", "nameship hawk"},
       false},
      {"bigger type only",
       {"shiptype fighter", "buyship kestrel class", "shiptype dreadnought", "nameship hawk"},
       false},
      {"no order", {"nameship hawk"}, false},
  };
  for (const sequence& c : cases) {
    // Each sequence needs the full 1000 credits, no order and no hawk, so the world is built
    // again.
    TearDown();
    SetUp();
    sayall(c.lines);
    EXPECT_EQ(named("hawk") != 0, c.bought) << c.name;
    // A purchase takes 500 of the 1000 credits and adds a third ship to the station and the
    // kestrel; any other sequence must leave both numbers as they were.
    EXPECT_FLOAT_EQ(me().credits, c.bought ? 500 : 1000) << c.name;
    EXPECT_EQ(ships.size(), c.bought ? 3 : 2) << c.name;
  }
}

// Naming uses the order up, so the second nameship finds none and is ignored without a reply or
// another charge.
TEST_F(trade, NamingTwiceMakesOneShip) {
  sayall({"shiptype fighter", "buyship kestrel class", "nameship hawk"});
  EXPECT_EQ(say("nameship falcon"), texts{});
  EXPECT_EQ(named("falcon"), 0);
  EXPECT_FLOAT_EQ(me().credits, 500);
}

// The price is tested when ordering and again when naming, since the class file and the credits
// can change in between. The first half raises the price from 500 to 5000 after the order; the
// second lowers the credits to 600 when 700 are due.
TEST_F(trade, NamingReadsTheClassAndTheCreditsAgain) {
  sayall({"shiptype fighter", "buyship kestrel class"});
  put("ship classes/fighter/kestrel class", "price 5000\r\n");
  EXPECT_EQ(say("nameship hawk"), texts{"status You need 5000 credits in order to order that ship type."});
  EXPECT_EQ(named("hawk"), 0);
  sayall({"shiptype fighter", "buyship carrier"});
  me().credits = 600;
  EXPECT_EQ(say("nameship hawk"), texts{"status You need 700 credits in order to order that ship type."});
  EXPECT_EQ(named("hawk"), 0);
  EXPECT_FLOAT_EQ(me().credits, 600);
}

// Credits are a float and are rounded before the comparison: 4999.6 counts as 5000 and buys,
// 4999.4 counts as 4999 and is refused. The refused order leaves ordership empty.
TEST_F(trade, CreditsRoundToThePrice) {
  put("ship classes/dreadnought/titan", "price 5000\r\n");
  me().credits = 4999.6f;
  EXPECT_EQ(sayall({"shiptype dreadnought", "buyship titan"}),
            (texts{"addshiptype titan", "addprice 5000", "shipmenu2", "nameship"}));
  me().credits = 4999.4f;
  EXPECT_EQ(sayall({"shiptype dreadnought", "buyship titan"}),
            (texts{"addshiptype titan", "addprice 5000", "shipmenu2",
                   "status You need 5000 credits in order to order that ship type."}));
  EXPECT_EQ(me().ordership, "");
}

// With several rank lines one match is enough, so captain passes on the second. A civilion passes
// although no line names that rank, and the comparison is case sensitive, so Captain fails.
TEST_F(trade, RankLinesAdmitTheirRankAndCivilians) {
  put("ship classes/dreadnought/titan", "price 10\r\nrank admiral\r\nrank captain\r\n");
  const char* refused = "status You are not at the required rank to get this vessel at the present time.";
  struct rankcase {
    const char* rank;
    bool admitted;
  };
  for (const rankcase c : {rankcase{"civilion", true}, {"captain", true}, {"ensign", false}, {"Captain", false}}) {
    me().rank = c.rank;
    const texts got = sayall({"shiptype dreadnought", "buyship titan"});
    EXPECT_EQ(got.back(), c.admitted ? "nameship" : refused) << c.rank;
  }
  // The carrier has no rank line, so the ensign refused above may order it.
  me().rank = "ensign";
  EXPECT_EQ(sayall({"shiptype fighter", "buyship carrier"}).back(), "nameship");
}

TEST_F(trade, ReservedAndTakenNamesAreRefused) {
  // ghost exists only as a file and is in no list of ships, yet its name must count as taken, or a
  // purchase would write over that file.
  put("ships/ghost.ship", "hull 1\r\n");
  // The kestrel becomes a wreck, which shows that a ship with hull 0 still holds its name.
  ships[2].hull = 0;
  struct namecase {
    const char* name;
    const char* reply;  // nullptr: ignored without a word
  };
  const char* reserved = "status That name can not be given to a vessel. Please choose another.";
  const char* taken = "status Their appears to be a vessel with this name already.";
  // Two kinds of refusal: a name that may not be given gets a reply, while one that is a path,
  // such as a/b or .., gets none. A name like hawk shuttle 2 is reserved because a purchase gives
  // such names to a ship's shuttles. A space at either end is refused too.
  const namecase cases[] = {
      {"orion", reserved},
      {"derelict one", reserved},
      {"pirated hauler", reserved},
      {"1234", reserved},
      {"hawk shuttle 2", reserved},
      {"hawk ", reserved},
      {" hawk", reserved},
      {"kestrel", taken},
      {"ghost", taken},
      {"a/b", nullptr},
      {"..", nullptr},
  };
  for (const namecase& c : cases) {
    // The order is placed again for every name, so no case depends on whether the refusal before
    // it kept or dropped the order.
    sayall({"shiptype fighter", "buyship kestrel class"});
    EXPECT_EQ(say(std::string("nameship ") + c.name), c.reply ? texts{c.reply} : texts{}) << c.name;
    EXPECT_EQ(ships.size(), 2) << c.name;
    EXPECT_FLOAT_EQ(me().credits, 1000) << c.name;
  }
  // Only the whole name orion is reserved, so a longer name that begins with it is accepted,
  // unlike derelict one above.
  sayall({"shiptype fighter", "buyship kestrel class"});
  EXPECT_EQ(say("nameship orion two"), texts{"status Your new ship is at 10, 5, 0"});
}

TEST_F(trade, ANameOfAPlanetOrOfAWebCopyIsTakenForBuyingAndRenaming) {
  // Three sources of a taken name, each tested alone: a planet in memory without a file, a planet
  // file that is not loaded, and a ship file found only in the web folder.
  planets.append().name = "veyra";
  put("planets/kessara prime.ship", "class m\r\n");
  put("web/beacon.ship", "hull 1\r\n");
  const char* bought = "status Their appears to be a vessel with this name already.";
  const char* renamed = "status Their is already a spacecraft registered with that name. Please choose another.";
  for (const char* name : {"veyra", "kessara prime", "beacon"}) {
    // Each name is tried through both commands, because buying and renaming answer a taken name
    // with different texts.
    sayall({"shiptype fighter", "buyship kestrel class"});
    EXPECT_EQ(say(std::string("nameship ") + name), texts{bought}) << name;
    EXPECT_EQ(ships.size(), 2) << name;
    say("renameship kestrel");
    EXPECT_EQ(say(std::string("newshipname ") + name), texts{renamed}) << name;
    EXPECT_EQ(ships[2].name, "kestrel") << name;
  }
  // A refusal must also leave the files that hold the names as they were.
  EXPECT_EQ(get("planets/kessara prime.ship"), "class m\r\n");
  EXPECT_EQ(get("web/beacon.ship"), "hull 1\r\n");
}

TEST_F(trade, APurchaseStandsInABayWithItsShuttles) {
  // The ship's bay spot, then for each shuttle: template, bay, spot.
  // clang-format off
  draws.script({{1, 1, 1}, {10, 20, 15}, {5, 5, 5},              // the station's one bay, a spot in it
                {1, 1, 1}, {1, 1, 1}, {1, 4, 3}, {2, 2, 2},  // a shuttle: the one template, the bay, a spot
                {1, 1, 1}, {1, 1, 1}, {1, 4, 2}, {2, 2, 2}});
  // clang-format on
  sayall({"shiptype fighter", "buyship carrier"});
  EXPECT_EQ(say("nameship hawk"), texts{"status Your new ship is at 15, 5, 0"});
  // 1000 credits less the carrier's 700; the shuttles cost nothing extra.
  EXPECT_FLOAT_EQ(me().credits, 300);
  const ship& hawk = ships[named("hawk")];
  EXPECT_EQ(hawk.curship, "inderion station");
  EXPECT_EQ(hawk.curplanet, "");
  EXPECT_EQ(hawk.x, 15);
  EXPECT_EQ(hawk.y, 5);
  EXPECT_EQ(hawk.hull, 300);
  EXPECT_EQ(hawk.fusionrunning, 1);
  // The new ship takes the sector of the station it is docked in, 7, -3, 2.
  EXPECT_EQ(hawk.secx, 7);
  EXPECT_EQ(hawk.secy, -3);
  EXPECT_EQ(hawk.secz, 2);
  ASSERT_EQ(hawk.owners.size(), 1);
  EXPECT_EQ(hawk.owners[1], "pilot");
  // The file holds the ship as the ship writer writes it (owner, bay and sector among the
  // state), the class's other lines after; the web folder has the same.
  EXPECT_EQ(get("ships/hawk.ship"), shiptext(hawk));
  EXPECT_NE(get("ships/hawk.ship").find("\r\nowner pilot\r\n"), std::string::npos);
  // In the class text a hull line stands between price and shuttles. It is gone from there in the
  // ship's file, because the hull is among the state the ship writer puts out itself.
  EXPECT_NE(get("ships/hawk.ship").find("\r\nprice 700\r\nshuttles 2\r\ndock\r\n"), std::string::npos);
  EXPECT_EQ(get("web/hawk.ship"), get("ships/hawk.ship"));
  EXPECT_NE(get("players/pilot").find("\r\ncredits 300\r\n"), std::string::npos) << "the charge is saved";
  // The x and y drawn for each shuttle above: 3, 2 for the first and 2, 2 for the second. Their z
  // of 3 comes from the carrier's dock block.
  const int64_t spots[2][2] = {{3, 2}, {2, 2}};
  for (int i = 1; i <= 2; ++i) {
    const std::string name = "hawk shuttle " + std::to_string(i);
    ASSERT_NE(named(name), 0) << name;
    const ship& h = ships[named(name)];
    EXPECT_EQ(h.curship, "hawk") << name;
    EXPECT_EQ(h.hull, 20) << name;
    EXPECT_EQ(h.maxhull, 100) << name;
    EXPECT_EQ(h.x, spots[i - 1][0]) << name;
    EXPECT_EQ(h.y, spots[i - 1][1]) << name;
    EXPECT_EQ(h.z, 3) << name;
    // The shuttles are docked in the hawk, not the station, but get the same sector.
    EXPECT_EQ(h.secx, 7) << name;
    ASSERT_EQ(h.owners.size(), 1) << name;
    EXPECT_EQ(h.owners[1], "pilot") << name;
    EXPECT_EQ(get("ships/" + name + ".ship"), shiptext(h)) << name;
    EXPECT_TRUE(fileexists("web/" + name + ".ship")) << name;
  }
  // The purchase must leave pausesystem at 0 once it is done.
  EXPECT_EQ(pausesystem, 0);
}

TEST_F(trade, APurchaseOnAPlanetLandsOnALandingArea) {
  planet& world = planets.append();
  world.name = "tarsis";
  world.secx = 1;
  // Each range of the landing area is a single point, so the spot is 30, 4, 2 whatever is drawn.
  landing& pad = world.landings.append();
  pad.x = 30;
  pad.maxx = 30;
  pad.y = 4;
  pad.maxy = 4;
  pad.z = 2;
  // curship and curplanet are indices from 1, with 0 for none, so the pilot now stands on the
  // first planet and in no ship.
  me().curship = 0;
  me().curplanet = 1;
  me().area = "tarsis";
  EXPECT_EQ(sayall({"shiptype fighter", "buyship kestrel class", "nameship hawk"}).back(),
            "status Your new ship is at 30, 4, 2");
  const ship& hawk = ships[named("hawk")];
  EXPECT_EQ(hawk.curship, "");
  EXPECT_EQ(hawk.curplanet, "tarsis");
  EXPECT_EQ(hawk.secx, 1);
}

TEST_F(trade, APurchaseWithNowhereToGoChargesAndCopiesNothing) {
  struct nowhere {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and are handed the pilot as an
    // argument.
    void (*change)(player&);
    const char* buy;
  };
  // The first three cases lack a place for the ship itself. The last has a bay but no template for
  // the carrier's two shuttles, and then the carrier must not be made either.
  const nowhere cases[] = {
      {"station without a bay", [](player&) { ships[1].docks.clear(); }, "buyship kestrel class"},
      {"in no ship or planet", [](player& p) { p.curship = 0; }, "buyship kestrel class"},
      {"planet without a landing area",
       [](player& p) {
         planets.append().name = "tarsis";
         p.curship = 0;
         p.curplanet = 1;
       },
       "buyship kestrel class"},
      {"no shuttle template", [](player&) { std::filesystem::remove("ship classes/shuttle/pod"); }, "buyship carrier"},
  };
  for (const nowhere& c : cases) {
    TearDown();
    SetUp();
    c.change(me());
    const texts got = sayall({"shiptype fighter", c.buy, "nameship hawk"});
    // The causes are answered with different texts, so only the seven characters "status " are
    // compared.
    EXPECT_EQ(got.back().substr(0, 7), "status ") << c.name;
    EXPECT_EQ(ships.size(), 2) << c.name;
    EXPECT_FLOAT_EQ(me().credits, 1000) << c.name;
    EXPECT_FALSE(fileexists("ships/hawk.ship")) << c.name;
  }
}

TEST_F(trade, APurchaseGoesOnlyIntoAHostWhoseConsolesTheBuyerMayUse) {
  struct hostcase {
    const char* name;
    std::vector<std::string> owners;  // of the station the pilot stands in
    bool bought;
  };
  // An empty owner list opens the host to everybody. A list whose entries were blanked is not
  // empty, so the last case stays closed to the buyer.
  const hostcase cases[] = {
      {"a host without owners", {}, true},
      {"a host the buyer owns with another", {"someone", "pilot"}, true},
      {"another's host", {"someone"}, false},
      {"a host whose owners were all removed", {""}, false},
  };
  for (const hostcase& c : cases) {
    TearDown();
    SetUp();
    for (const std::string& o : c.owners) ships[1].owners.append(o);
    const texts got = sayall({"shiptype fighter", "buyship kestrel class", "nameship hawk"});
    EXPECT_EQ(got.back(),
              c.bought ? "status Your new ship is at 10, 5, 0" : "status There is no free bay here for a new vessel.")
        << c.name;
    EXPECT_EQ(named("hawk") != 0, c.bought) << c.name;
    EXPECT_FLOAT_EQ(me().credits, c.bought ? 500 : 1000) << c.name;
    EXPECT_EQ(fileexists("ships/hawk.ship"), c.bought) << c.name;
    // SetUp writes no player file, so its presence shows that a charge was saved.
    EXPECT_EQ(fileexists("players/pilot"), c.bought) << c.name << ": a refusal saves no charge";
  }
}

TEST_F(trade, AShuttleLeftFromAnEarlierShipOfTheNameIsNotOverwritten) {
  // Only the second shuttle's file is in the way. The names of the ship and all its shuttles must
  // be tested before anything is written, or the hawk and its first shuttle would already be on
  // disk at the refusal.
  put("ships/hawk shuttle 2.ship", "hull 7\r\n");
  const texts got = sayall({"shiptype fighter", "buyship carrier", "nameship hawk"});
  EXPECT_EQ(got.back(), "status Their appears to be a vessel with this name already.");
  EXPECT_EQ(get("ships/hawk shuttle 2.ship"), "hull 7\r\n");
  EXPECT_FALSE(fileexists("ships/hawk.ship"));
  EXPECT_FLOAT_EQ(me().credits, 1000);
}

TEST_F(trade, AnUnreadableShuttleTemplateMakesNothingAndChargesNothing) {
  // The only shuttle template is a folder: the ship's own class is read, the shuttle's is not.
  std::filesystem::remove("ship classes/shuttle/pod");
  // The inner folder makes pod a folder itself: it is found among the templates but cannot be read
  // as a file. Nothing may be charged or written before every text has been read.
  std::filesystem::create_directories("ship classes/shuttle/pod/broken");
  const texts got = sayall({"shiptype fighter", "buyship carrier", "nameship hawk"});
  EXPECT_EQ(got.back(), "status The server could not save that. Please try again later.");
  EXPECT_EQ(ships.size(), 2);
  EXPECT_FLOAT_EQ(me().credits, 1000);
  EXPECT_FALSE(fileexists("ships/hawk.ship"));
  EXPECT_FALSE(fileexists("ships/hawk shuttle 1.ship"));
}

// ---------------------------------------------------------------- renaming and selling

TEST_F(trade, TheStationListsOfferTheOwnedShipsDockedHere) {
  // Both extra ships are copies of the kestrel, so each differs in one point. The sparrow is left
  // out of the lists for its owner alone, the wreck for its hull of 0 alone.
  ship& foreign = ships.append(ships[2]);
  foreign.name = "sparrow";
  foreign.owners.clear();
  foreign.owners.append("someone");
  ship& wreck = ships.append(ships[2]);
  wreck.name = "wreck";
  wreck.hull = 0;
  EXPECT_EQ(say("consoleuse rename a vessel"),
            (texts{"clearmenu", "addmenuitem kestrel", "status Select ship to rename.", "multimenu renameship"}));
  EXPECT_EQ(say("consoleuse sell a vessel"),
            (texts{"clearmenu", "addmenuitem kestrel", "status Select a ship to sell.", "multimenu sellship"}));
}

TEST_F(trade, RenamingMovesTheFileAndPublishesIt) {
  EXPECT_EQ(say("renameship kestrel"), (texts{"status Enter a new name for this vessel.", "edit newshipname"}));
  EXPECT_EQ(say("newshipname merlin"), texts{"status The name of your vessel has been changed."});
  EXPECT_EQ(ships[2].name, "merlin");
  EXPECT_FALSE(fileexists("ships/kestrel.ship"));
  // The file's text is the same as before, including both price lines; only its name changes.
  EXPECT_EQ(get("ships/merlin.ship"), "hull 50\r\nprice 1200\r\nprice 5\r\n");
  EXPECT_TRUE(fileexists("web/merlin.ship"));
  EXPECT_FALSE(fileexists("web/kestrel.ship"));
}

TEST_F(trade, ARenameIsDoneOncePerPick) {
  say("renameship kestrel");
  EXPECT_EQ(say("newshipname merlin"), texts{"status The name of your vessel has been changed."});
  // The pick still says kestrel after the rename. No ship has that name any more, so a second
  // newshipname finds nothing to rename and is ignored until another pick is made.
  EXPECT_EQ(me().nameship, "kestrel");
  EXPECT_EQ(say("newshipname falcon"), texts{});
  EXPECT_EQ(ships[2].name, "merlin");
  EXPECT_FALSE(fileexists("ships/falcon.ship"));
  say("renameship merlin");
  EXPECT_EQ(say("newshipname falcon"), texts{"status The name of your vessel has been changed."});
  EXPECT_EQ(ships[2].name, "falcon");
}

TEST_F(trade, ARenameIsRefusedOnlyWhileOthersAreAboard) {
  struct usecase {
    const char* name;
    void (*change)();
    const char* refusal;  // nullptr: renamed
  };
  const char* aboard = "status There are people abord that vessel. Unable to rename it at this time.";
  // Only players who are online count, but they count at any depth: the guest in the dart is
  // aboard because the dart is docked in the kestrel. Ships inside and cargo bound for the ship do
  // not stop a rename, whoever owns them.
  const usecase cases[] = {
      {"a player aboard", [] { players[onlineplayer(54002, "guest")].area = "kestrel"; }, aboard},
      {"a player in a ship inside",
       [] {
         newship({.name = "dart", .hull = 5, .dockedin = "kestrel", .owners = {"pilot"}});
         players[onlineplayer(54002, "guest")].area = "dart";
       },
       aboard},
      {"an offline leftover aboard", [] { players.append().area = "kestrel"; }, nullptr},
      {"an owned ship inside", [] { newship({.name = "dart", .hull = 5, .dockedin = "kestrel", .owners = {"pilot"}}); },
       nullptr},
      {"a foreign ship inside", [] { newship({.name = "dart", .hull = 5, .dockedin = "kestrel"}); }, nullptr},
      {"cargo bound for it",
       [] {
         ship& hauler = newship({.name = "hauler", .hull = 5});
         hauler.dest = "kestrel";
         hauler.cargo.append().name = "a cargo crate";
       },
       nullptr},
  };
  for (const usecase& c : cases) {
    // The change happens either before the pick or between the pick and the new name, because
    // somebody can board in between. Both commands must therefore make the test.
    for (bool beforepick : {true, false}) {
      TearDown();
      SetUp();
      if (beforepick) c.change();
      const texts picked = say("renameship kestrel");
      if (!beforepick) c.change();
      const texts got = say("newshipname merlin");
      if (!c.refusal) {
        EXPECT_EQ(got, texts{"status The name of your vessel has been changed."}) << c.name;
      } else if (beforepick) {
        EXPECT_EQ(picked, texts{c.refusal}) << c.name;
        // A refused pick leaves nothing selected, so the new name that follows is ignored without
        // a reply.
        EXPECT_EQ(got, texts{}) << c.name;
      } else {
        EXPECT_EQ(got, texts{c.refusal}) << c.name;
      }
      EXPECT_EQ(ships[2].name, c.refusal ? "kestrel" : "merlin") << c.name << (beforepick ? " before" : " after");
    }
  }
}

TEST_F(trade, ARenameCarriesTheShipsDockedInItAndTheCargoBoundForIt) {
  // From here the new ships are ships[3] to ships[6] in the order made: the shuttle, the hauler,
  // the mule and the wreck.
  newship({.name = "kestrel shuttle 1", .hull = 100, .dockedin = "kestrel", .owners = {"pilot"}});
  // The hauler belongs to someone else, is docked in the kestrel and has cargo bound for it, so
  // both its curship and its dest must follow the new name.
  ship& hauler = newship({.name = "hauler", .hull = 5, .dockedin = "kestrel", .owners = {"someone"}});
  hauler.dest = "kestrel";
  hauler.cargo.append().name = "a cargo crate";
  ship& other = newship({.name = "mule", .hull = 5, .dockedin = "inderion station"});
  other.dest = "elsewhere";
  ship& wreck = newship({.name = "wreck", .hull = 0, .dockedin = "kestrel"});
  wreck.dest = "kestrel";
  say("renameship kestrel");
  EXPECT_EQ(say("newshipname merlin"), texts{"status The name of your vessel has been changed."});
  EXPECT_EQ(ships[3].curship, "merlin");
  EXPECT_EQ(ships[4].curship, "merlin");
  EXPECT_EQ(ships[4].dest, "merlin");
  EXPECT_EQ(ships[5].curship, "inderion station");
  EXPECT_EQ(ships[5].dest, "elsewhere");
  EXPECT_EQ(ships[6].curship, "kestrel") << "a wreck is not saved again";
  EXPECT_FALSE(fileexists("ships/wreck.ship"));
  // Saved before the reply, each ship as the ship writer writes it.
  EXPECT_EQ(get("ships/kestrel shuttle 1.ship"), shiptext(ships[3]));
  EXPECT_NE(get("ships/kestrel shuttle 1.ship").find("\r\ncurship merlin\r\n"), std::string::npos);
  EXPECT_EQ(get("ships/hauler.ship"), shiptext(ships[4]));
  EXPECT_NE(get("ships/hauler.ship").find("\r\ndest merlin\r\n"), std::string::npos);
  // The mule neither sits in the kestrel nor is bound for it, so it must not be written at all.
  EXPECT_FALSE(fileexists("ships/mule.ship"));
}

TEST_F(trade, ARenameWhoseCarriedNamesCannotBeSavedChangesNothing) {
  newship({.name = "kestrel shuttle 1", .hull = 100, .dockedin = "kestrel", .owners = {"pilot"}});
  put("ships/kestrel shuttle 1.ship", "hull 100\r\n");
  ship& hauler = newship({.name = "hauler", .hull = 5});
  hauler.dest = "kestrel";
  // A folder stands where the hauler's file belongs, so saving the hauler fails. The shuttle comes
  // before it in the list and is already saved with the new name by then, which is what has to be
  // undone.
  std::filesystem::create_directories("ships/hauler.ship/unreadable");
  say("renameship kestrel");
  EXPECT_EQ(say("newshipname merlin"), texts{"status The server could not save that. Please try again later."});
  EXPECT_EQ(ships[2].name, "kestrel");
  EXPECT_EQ(ships[3].curship, "kestrel");
  EXPECT_EQ(ships[4].dest, "kestrel");
  EXPECT_EQ(get("ships/kestrel.ship"), "hull 50\r\nprice 1200\r\nprice 5\r\n");
  EXPECT_FALSE(fileexists("ships/merlin.ship"));
  EXPECT_TRUE(fileexists("web/kestrel.ship"));
  EXPECT_FALSE(fileexists("web/merlin.ship"));
  // The file put above held only a hull line, so a curship line shows that the shuttle was
  // written, and the old name in it that it was written back.
  EXPECT_NE(get("ships/kestrel shuttle 1.ship").find("\r\ncurship kestrel\r\n"), std::string::npos)
      << "the shuttle saved with the new name is saved back";
  // With the obstacle gone the same answer works without another renameship, so a failed save must
  // keep the pick.
  std::filesystem::remove_all("ships/hauler.ship");
  EXPECT_EQ(say("newshipname merlin"), texts{"status The name of your vessel has been changed."});
  EXPECT_EQ(ships[4].dest, "merlin");
}

TEST_F(trade, RenamingRefusesTakenAndReservedNames) {
  // This ship has no file and is only in the list, which is enough for its name to be taken.
  ship& sold = ships.append();
  sold.name = "sold";
  const char* taken = "status Their is already a spacecraft registered with that name. Please choose another.";
  say("renameship kestrel");
  EXPECT_EQ(say("newshipname sold"), texts{taken});
  EXPECT_EQ(say("newshipname inderion station"), texts{taken});
  EXPECT_EQ(say("newshipname derelict 9"),
            texts{"status That name can not be given to a vessel. Please choose another."});
  EXPECT_EQ(say("newshipname x/y"), texts{});
  EXPECT_EQ(say("newshipname merlin "), texts{"status That name can not be given to a vessel. Please choose another."});
  EXPECT_FALSE(fileexists("ships/merlin .ship"));
  EXPECT_EQ(ships[2].name, "kestrel");
  EXPECT_TRUE(fileexists("ships/kestrel.ship"));
}

TEST_F(trade, RenameAndSaleAnswersNeedTheirConsoleFunction) {
  // Blanks the rename and sale functions, so the answers that follow are ignored even though the
  // pilot owns the ship and stands at the console.
  ships[1].consoles[1].functions[1] = "";
  ships[1].consoles[1].functions[2] = "";
  EXPECT_EQ(say("renameship kestrel"), texts{});
  // The pick is set by hand because renameship was just ignored. Without it newshipname would be
  // silent merely for want of a pick, and its own test of the console would go untested.
  me().nameship = "kestrel";
  EXPECT_EQ(say("newshipname merlin"), texts{});
  EXPECT_EQ(say("sellship kestrel"), texts{});
  EXPECT_EQ(ships[2].name, "kestrel");
  EXPECT_EQ(ships[2].hull, 50);
}

TEST_F(trade, ASaleSetsTheHullToZeroAndPaysTheFirstPrice) {
  EXPECT_EQ(say("sellship kestrel"), texts{"status You receive 1200 credits for the selling of your ship."});
  // The sold ship stays in the list as a wreck at the same index, so other indices do not shift.
  // The second sale below finds hull 0 and pays nothing.
  EXPECT_EQ(ships[2].hull, 0);
  EXPECT_FLOAT_EQ(me().credits, 2200);
  EXPECT_NE(get("players/pilot").find("\r\ncredits 2200\r\n"), std::string::npos) << "the pay is saved";
  EXPECT_FALSE(fileexists("ships/kestrel.ship")) << "and the ship is gone from the disk with it";
  // No other ship in this world has a file, so the folder must be empty; a temporary file left
  // over would show up here too.
  for (const auto& left : std::filesystem::directory_iterator("ships")) ADD_FAILURE() << "left behind: " << left.path();
  EXPECT_EQ(say("sellship kestrel"), texts{});
  EXPECT_FLOAT_EQ(me().credits, 2200);
}

TEST_F(trade, ASaleIsRefusedWhileOthersAreAboardDockedInsideOrCargoIsBoundForIt) {
  struct salecase {
    const char* name;
    void (*change)();
    const char* reply;
  };
  const char* sold = "status You receive 1200 credits for the selling of your ship.";
  const char* aboard = "status There are people abord that vessel. Unable to sell it at this time.";
  const char* docked = "status Other vessels are docked inside that ship. Unable to sell it at this time.";
  const char* cargo = "status Cargo is bound for that vessel. Unable to sell it at this time.";
  // Stricter than a rename: a foreign ship inside or a destination naming the ship is enough to
  // refuse, even without crates. An owned ship inside does not stop the sale if nobody is in it,
  // and a wreck's destination is ignored.
  const salecase cases[] = {
      {"a player aboard", [] { players[onlineplayer(54002, "guest")].area = "kestrel"; }, aboard},
      {"an offline leftover aboard", [] { players.append().area = "kestrel"; }, sold},
      {"a foreign ship inside", [] { newship({.name = "dart", .hull = 5, .dockedin = "kestrel"}); }, docked},
      {"a player in an owned ship inside",
       [] {
         newship({.name = "dart", .hull = 5, .dockedin = "kestrel", .owners = {"pilot"}});
         players[onlineplayer(54002, "guest")].area = "dart";
       },
       aboard},
      {"an owned empty ship inside",
       [] { newship({.name = "dart", .hull = 5, .dockedin = "kestrel", .owners = {"pilot"}}); }, sold},
      {"cargo bound for it",
       [] {
         ship& hauler = newship({.name = "hauler", .hull = 5, .owners = {"pilot"}});
         hauler.dest = "kestrel";
         hauler.cargo.append().name = "a cargo crate";
       },
       cargo},
      {"a destination without crates", [] { newship({.name = "hauler", .hull = 5}).dest = "kestrel"; }, cargo},
      {"cargo bound for it on a wreck", [] { newship({.name = "hauler", .hull = 0}).dest = "kestrel"; }, sold},
      {"no price line", [] { runtimeworld::put("ships/kestrel.ship", "hull 50\r\n"); },
       "status You receive 0 credits for the selling of your ship."},
  };
  for (const salecase& c : cases) {
    TearDown();
    SetUp();
    c.change();
    // The sale without a price line also counts as a sale: the hull goes to 0 and the file is
    // removed, but 0 credits are paid.
    const bool sells = std::string_view(c.reply).starts_with("status You receive");
    EXPECT_EQ(say("sellship kestrel"), texts{c.reply}) << c.name;
    EXPECT_EQ(ships[2].hull, sells ? 0 : 50) << c.name;
    // Compares pointers, not texts, which works because the cases that pay 1200 store the pointer
    // sold itself. The sale for 0 credits has its own text and so expects 1000.
    EXPECT_FLOAT_EQ(me().credits, c.reply == sold ? 2200 : 1000) << c.name;
    EXPECT_EQ(fileexists("ships/kestrel.ship"), !sells) << c.name;
  }
}

// ---------------------------------------------------------------- crew

TEST_F(trade, TheCrewAnswersNeedTheSecurityFunctionAndAnOwnedShip) {
  ships[1].owners.append("pilot");
  // The guest has to be in the station to be offered in the list, but is put on deck 4 so that the
  // console cue goes to the pilot alone; say() would fail otherwise.
  const long guest = onlineplayer(54002, "guest");
  players[guest].area = "inderion station";
  players[guest].z = 4;
  EXPECT_EQ(say("consoleuse security"), (texts{"newcons0,0,0", "addmenuitem add owner to ships crew",
                                               "addmenuitem remove owner from ships crew", "multimenu security"}));
  EXPECT_EQ(say("security add owner to ships crew"),
            (texts{"clearmenu", "addmenuitem guest", "status Select a player to add abord to this ships crew.",
                   "multimenu addplayer"}));
  EXPECT_EQ(say("security something else"), texts{});

  // Without the function the answers are ignored too, not only the menu, so a client cannot skip
  // the menu and send addplayer directly.
  ships[1].consoles[1].functions[3] = "";
  EXPECT_EQ(say("security add owner to ships crew"), texts{});
  EXPECT_EQ(say("addplayer guest"), texts{});
  EXPECT_EQ(ships[1].owners.size(), 1);

  ships[1].consoles[1].functions[3] = "security";
  // A ship without owners has no crew to belong to. Even addplayer pilot must do nothing, or
  // anybody at the console could become its first owner.
  ships[1].owners.clear();
  const texts nocrew{"newcons0,0,0", "status This ship has no crew list to change."};
  EXPECT_EQ(say("consoleuse security"), nocrew) << "a ship without owners opens no menu";
  EXPECT_EQ(say("security add owner to ships crew"), texts{});
  EXPECT_EQ(say("addplayer guest"), texts{});
  EXPECT_EQ(say("addplayer pilot"), texts{});
  EXPECT_TRUE(ships[1].owners.empty());
}

TEST_F(trade, AddingAndRemovingOwnersTestsWhoIsNamed) {
  ships[1].owners.append("pilot");
  // absent is on the crew list but not in the game.
  ships[1].owners.append("absent");
  const long guest = onlineplayer(54002, "guest");
  players[guest].area = "inderion station";
  players[guest].z = 4;  // another deck: the console cue is not for the guest
  const long stranger = onlineplayer(54003, "stranger");
  // The kestrel is docked in the station, but being in it is not being in the station, so the
  // stranger cannot be signed on.
  players[stranger].area = "kestrel";
  EXPECT_EQ(say("security remove owner from ships crew"),
            (texts{"clearmenu", "addmenuitem absent", "status Select a player to remove from the list.",
                   "multimenu removeowner"}));
  EXPECT_EQ(say("addplayer stranger"), texts{"newcons0,0,0"});
  // The pilot is on the list already; a second entry would make the count below 4 instead of 3.
  EXPECT_EQ(say("addplayer pilot"), texts{"newcons0,0,0"});
  // The new crew member hears of it, the pilot that it is done; the guest's deck is not the
  // console's.
  EXPECT_EQ(heard("addplayer guest"),
            (std::vector<sentmessage>{{54001, "newcons0,0,0"},
                                      {54002, "status You've just been signed to the crew of inderion station"},
                                      {54001, "status guest added as a crew member."}}));
  EXPECT_EQ(ships[1].owners.size(), 3);
  EXPECT_NE(get("ships/inderion station.ship").find("\r\nowner guest\r\n"), std::string::npos) << "saved at once";
  // absent is offered in the menu, yet the answer changes nothing while that player is not in the
  // game: owners[2] still holds the name below. The pilot's own entry cannot be removed either.
  EXPECT_EQ(say("removeowner absent"), texts{"newcons0,0,0"});
  EXPECT_EQ(say("removeowner pilot"), texts{"newcons0,0,0"});
  EXPECT_EQ(heard("removeowner guest"),
            (std::vector<sentmessage>{{54001, "newcons0,0,0"},
                                      {54002, "status You have been removed from the crew of inderion station"}}));
  EXPECT_EQ(ships[1].owners[1], "pilot");
  EXPECT_EQ(ships[1].owners[2], "absent");
  // Removing blanks the entry and keeps its place, so the list still has three entries. The saved
  // file no longer has a line for the guest.
  EXPECT_EQ(ships[1].owners[3], "");
  EXPECT_EQ(get("ships/inderion station.ship").find("\r\nowner guest\r\n"), std::string::npos);
}
