// Commands whose write fails, through the real command chain: every map-builder part, a
// purchase, a sale, a rename, a crew change, a new structure and a new character, each against
// a full disk and a folder that is gone (and a read-only folder where file modes hold, that is
// not for root). Each answers that the server could not save, and leaves the world in memory,
// every file (web folder included) and everybody else's messages as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "chain.h"
#include "command.h"
#include "commandworld.h"
#include "files.h"
#include "lines.h"
#include "numbers.h"
#include "world.h"

namespace fs = std::filesystem;

namespace {

const std::string failed = "status The server could not save that. Please try again later.";

enum class breakage { fulldisk, foldergone, readonly };

// While alive, writes fail the way `how` says: files may not grow (a full disk: files can
// still be made, but nothing written into them), or `folder` is a plain file (nothing in it can
// be read, made, renamed or removed), or `folder` may not be changed.
class brokenwrites {
 public:
  brokenwrites(breakage how, std::string folder) : how_(how), folder_(std::move(folder)) {
    if (how_ == breakage::fulldisk) {
      oldsignal_ = ::signal(SIGXFSZ, SIG_IGN);
      ::getrlimit(RLIMIT_FSIZE, &oldlimit_);
      rlimit none = oldlimit_;
      none.rlim_cur = 0;
      ::setrlimit(RLIMIT_FSIZE, &none);
    } else if (how_ == breakage::foldergone) {
      fs::rename(folder_, folder_ + ".kept");
      tempworldput(folder_, "not a folder\n");
    } else {
      ::chmod(folder_.c_str(), 0555);
    }
  }
  ~brokenwrites() {
    if (how_ == breakage::fulldisk) {
      ::setrlimit(RLIMIT_FSIZE, &oldlimit_);
      ::signal(SIGXFSZ, oldsignal_);
    } else if (how_ == breakage::foldergone) {
      fs::remove(folder_);
      fs::rename(folder_ + ".kept", folder_);
    } else {
      ::chmod(folder_.c_str(), 0755);
    }
  }
  brokenwrites(const brokenwrites&) = delete;
  brokenwrites& operator=(const brokenwrites&) = delete;

 private:
  static void tempworldput(const std::string& path, const std::string& text) { ASSERT_TRUE(replacefile(path, text)); }
  breakage how_;
  std::string folder_;
  rlimit oldlimit_{};
  sighandler_t oldsignal_ = SIG_DFL;
};

// What the commands of the table may change in memory, as one text.
std::string worldstate() {
  std::string out;
  for (const ship& s : ships) {
    out += s.name + " hull " + inttext(s.hull) + " decks " + inttext(int64_t(s.decks.size())) + " airlocks " +
           inttext(int64_t(s.airlocks.size())) + " consoles " + inttext(int64_t(s.consoles.size())) + " owners";
    for (const std::string& o : s.owners) out += " [" + o + "]";
    out += "\n";
  }
  for (const player& p : players)
    out += p.name + " online " + inttext(p.id) + " credits " + inttext(int64_t(p.credits)) + "\n";
  for (const std::string& b : bans) out += "banned " + b + "\n";
  for (const account& a : accounts) {
    out += a.name + " characters";
    for (const std::string& c : a.players) out += " [" + c + "]";
    out += "\n";
  }
  return out;
}

struct failingcase {
  const char* name;
  std::vector<std::string> before;  // sent first, with writes working
  const char* message;              // the command whose write fails
  const char* folder;               // the folder that refuses it (none: only a full disk does)
  bool fulldisk = true;             // a full disk refuses it too (a rename needs no room)
  bool fromaccount = false;         // sent by the signed-in account, not the player
};

// clang-format off
const failingcase cases[] = {
    {"ladder", {}, "newladder1,2,3,4", "ships"},
    {"ladder on a planet", {"be on moddorit"}, "newladder1,2,3,4", "planets"},
    {"sound point", {}, "newsound4,5,6,sounds/sparks.ogg", "ships"},
    {"door", {}, "newdoor1,2,3,0,a.ogg,b.ogg", "ships"},
    {"wall", {}, "newwall1,2,3,10,1", "ships"},
    {"room", {}, "newroom1_2_3_10_20_a.ogg_hangar_metal_The hold.", "ships"},
    {"cargo lift", {}, "newcargolift1,2,3,9", "ships"},
    {"deck", {}, "newdeckupper deck,10,19", "ships"},
    {"airlock", {}, "newairlock3,4,5", "ships"},
    {"console", {"placeconsole", "placeconsolename Helm", "placeconsolestation sensor scan"}, "placeendconsole", "ships"},
    {"new structure", {}, "newship4,5,6,inderion station,,100,120,nova,freighter,9,e.ogg", "ships"},
    {"purchase: the ship", {"shiptype fighter", "buyship sparrow"}, "nameship hawk", "ships"},
    {"purchase: the charge", {"shiptype fighter", "buyship sparrow"}, "nameship hawk", "players"},
    {"purchase with shuttles: the charge", {"shiptype fighter", "buyship carrier"}, "nameship hawk", "players"},
    {"rename", {"renameship kestrel"}, "newshipname merlin", "ships", false},
    {"sale: the ship", {}, "sellship kestrel", "ships"},
    {"sale: the pay", {}, "sellship kestrel", "players"},
    {"crew added", {}, "addplayer guest", "ships"},
    {"crew removed", {"addplayer guest"}, "removeowner guest", "ships"},
    {"new character", {}, "newplayer Bo Ray", "players", true, true},
    {"ban", {}, "ban guest", nullptr},
};
// clang-format on

class failedwrites : public commandworld, public ::testing::WithParamInterface<std::tuple<failingcase, breakage>> {
 protected:
  long pilot = 0;
  long guest = 0;
  long bob = 0;

  void SetUp() override {
    commandworld::SetUp();
    ship& station =
        newship({.name = "inderion station", .owners = {"pilot"}, .docks = {{.x = 10, .y = 5, .maxx = 20, .maxy = 5}}});
    newconsole(station, {.functions = {"rename a vessel", "sell a vessel", "security"}});
    newship({.name = "kestrel", .hull = 50, .dockedin = "inderion station", .owners = {"pilot"}});
    planets.append().name = "moddorit";
    put("ships/inderion station.ship", "\r\nhull 100\r\n");
    put("ships/kestrel.ship", "\r\nhull 50\r\nprice 1200\r\n");
    put("planets/moddorit.ship", "\r\nx 1\r\n");
    put("ship classes/fighter/sparrow", "price 500\r\nhull 80\r\n");
    put("ship classes/fighter/carrier",
        "price 700\r\nhull 300\r\nshuttles 1\r\ndock\r\ndockx 1\r\ndocky 2\r\ndockz 3\r\ndockmaxx 4\r\ndockmaxy 2\r\n"
        "enddock\r\n");
    put("ship classes/shuttle/pod", "hull 20\r\n");
    put("web/.keep", "");
    dir = "web";

    pilot = actor(54001, {.name = "pilot", .area = "inderion station", .console = 1});
    player& p = players[pilot];
    p.credits = 1000;
    p.rank = "civilion";
    p.inventory.append().name = "builder staff";
    p.inventory.append().name = "administration staff";
    put("players/pilot", "\r\ncredits 1000\r\n");
    guest = onlineplayer(54002, "guest");
    players[guest].area = "inderion station";
    players[guest].z = 7;
    bob = boundaccount(54003, "bob");
    put("accounts/bob.account", "password x\r\nplayer Ann\r\n");
    accounts[bob].players.append("Ann");
    scriptdraws(false);
  }
  void TearDown() override {
    dir.clear();
    commandworld::TearDown();
  }

  std::vector<sentmessage> run(const failingcase& c, const std::string& text) {
    if (text == "be on moddorit") {
      players[pilot].area = "moddorit";
      players[pilot].curship = 0;
      players[pilot].curplanet = 1;
      return {};
    }
    command cmd = commandfrom(c.fromaccount ? accounts[bob].id : players[pilot].id, text);
    runchain(cmd);
    return take();
  }
};

TEST_P(failedwrites, TheSenderIsToldAndNothingChanges) {
  const auto& [c, how] = GetParam();
  for (const std::string& text : c.before) run(c, text);
  const std::string memory = worldstate();
  const auto files = allfiles();
  std::vector<sentmessage> got;
  {
    brokenwrites broken(how, c.folder ? c.folder : ".");
    got = run(c, c.message);
  }
  const int port = c.fromaccount ? 54003 : 54001;
  // The console cue of a crew change may come first; then the failure, to the sender alone.
  if (!got.empty() && got.front().text.starts_with("newcons")) got.erase(got.begin());
  ASSERT_FALSE(got.empty()) << c.name;
  EXPECT_EQ(got.front(), (sentmessage{port, failed})) << c.name;
  for (const sentmessage& m : got) EXPECT_EQ(m.port, port) << c.name << ": " << m.text;
  EXPECT_EQ(worldstate(), memory) << c.name;
  EXPECT_EQ(allfiles(), files) << c.name;
  EXPECT_EQ(pausesystem, 0) << c.name;

  // With the disk well again the same command is done.
  got = run(c, c.message);
  for (const sentmessage& m : got) EXPECT_NE(m.text, failed) << c.name;
  EXPECT_NE(allfiles(), files) << c.name;
}

void PrintTo(const failingcase& c, std::ostream* out) { *out << c.name; }
void PrintTo(breakage how, std::ostream* out) {
  *out << (how == breakage::fulldisk ? "full disk" : how == breakage::foldergone ? "folder gone" : "read-only folder");
}

// Each case with each way its write can be refused: a rename needs no room on the disk, the
// world's own folder is never taken away, and file modes do not hold for root.
std::vector<std::tuple<failingcase, breakage>> refusals() {
  std::vector<std::tuple<failingcase, breakage>> all;
  for (const failingcase& c : cases) {
    if (c.fulldisk) all.emplace_back(c, breakage::fulldisk);
    if (c.folder) all.emplace_back(c, breakage::foldergone);
    if (c.folder && ::geteuid() != 0) all.emplace_back(c, breakage::readonly);
  }
  return all;
}

std::string casename(const ::testing::TestParamInfo<std::tuple<failingcase, breakage>>& info) {
  const auto& [c, how] = info.param;
  std::string name = how == breakage::fulldisk     ? "fulldisk_"
                     : how == breakage::foldergone ? "foldergone_"
                                                   : "readonly_";
  for (const char* at = c.name; *at; ++at) name += std::isalnum(static_cast<unsigned char>(*at)) ? *at : '_';
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(table, failedwrites, ::testing::ValuesIn(refusals()), casename);

}  // namespace
