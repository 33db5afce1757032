// A world file that is there but cannot be read is never replaced by what the server holds.
#include <filesystem>
#include <functional>

#include "accountfile.h"
#include "keepfile.h"
#include "playerfile.h"
#include "shipload.h"
#include "shipsave.h"
#include "tempworld.h"
#include "world.h"
#include "worldlists.h"

namespace {

struct keepcase {
  const char* what;
  const char* path;
  std::function<void()> loadandsave;
};

void PrintTo(const keepcase& c, std::ostream* os) { *os << c.what; }

class unreadable : public tempworld, public ::testing::WithParamInterface<keepcase> {};

// The file's name leads to a folder, which no reader can read as lines (a plain folder in
// its place as well, but a link can be renamed over, so it shows whether the saver looked).
TEST_P(unreadable, FilesAreNeverReplaced) {
  namespace fs = std::filesystem;
  fs::create_directory("stash");
  put("stash/inside", "kept");
  fs::create_directory_symlink(fs::absolute("stash"), GetParam().path);
  GetParam().loadandsave();
  EXPECT_TRUE(fs::is_symlink(GetParam().path));
  EXPECT_EQ(get("stash/inside"), "kept");
}

const keepcase keepcases[] = {
    {"ship", "ships/hulk.ship",
     [] {
       loadships();
       ships[1].hull = 5;
       save();
     }},
    {"account", "accounts/ann.account",
     [] {
       accounts.append().name = "ann";
       loadaccount("ann");
       accounts[1].players.append("Ann Lee");
       saveaccount(1);
       EXPECT_FALSE(createaccount("ann", "pw"));
     }},
    {"player", "players/Ann",
     [] {
       players.append().name = "Ann";
       loadplayer(1);
       saveplayer(1);
       EXPECT_FALSE(writeplayertemplate("Ann"));
     }},
    {"asteroids", "asteroids.lst",
     [] {
       loadasteroids();
       asteroids.append().name = "rock";
       saveasteroids();
     }},
};

INSTANTIATE_TEST_SUITE_P(savers, unreadable, ::testing::ValuesIn(keepcases));

class worldfile : public tempworld {};

TEST_F(worldfile, AMissingFileIsMadeEmptyAndReadsAsNoLines) {
  std::vector<std::string> lines{"left over"};
  ASSERT_TRUE(readworldfile("skills.lst", lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(fileexists("skills.lst"));
  EXPECT_EQ(get("skills.lst"), "");
}

TEST_F(worldfile, AFileIsReadAsItsLines) {
  put("settings", "port 5\r\ndir web\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(readworldfile("settings", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"port 5", "dir web"}));
}

TEST_F(worldfile, AFolderInAFilesPlaceGivesNoLinesAndStays) {
  std::filesystem::create_directory("systems.lst");
  std::vector<std::string> lines{"left over"};
  EXPECT_FALSE(readworldfile("systems.lst", lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(std::filesystem::is_directory("systems.lst"));
}

}  // namespace
