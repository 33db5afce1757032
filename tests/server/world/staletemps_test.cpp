// Start-up removes the temporary files a cut-short safe replace left behind, and nothing else,
// and puts back the files a change cut short had set aside.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "savebatch.h"
#include "staletemps.h"
#include "tempworld.h"
#include "world.h"

namespace fs = std::filesystem;

namespace {

class staletemps : public tempworld {
 protected:
  // A temporary file as the safe replace of `path` makes it, left behind.
  static std::string leftbehind(const std::string& path) {
    std::string pattern = temppattern(path);
    // mkstemp writes the final name over the pattern's closing X characters, so it needs a
    // writable buffer that ends in a null character. It also creates the file and returns it open.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    EXPECT_GE(fd, 0);
    ::close(fd);
    return name.data();
  }
  // Looks at the entry itself without following a link, so a link counts as there whatever its
  // target is.
  static bool there(const std::string& path) { return fs::exists(fs::symlink_status(path)); }
};

TEST(tempnames, TheSafeReplacesFormOnly) {
  // The name in the middle may hold blanks and dashes itself, as in "x-y"; only the last dash and
  // the six letters or digits after it form the ending.
  for (const char* yes : {".tmp-tug.ship-AbC123", ".tmp-a-000000", ".tmp-two words-zZ9aA0", ".tmp-x-y-abcdef"})
    EXPECT_TRUE(istempname(yes)) << yes;
  // Each entry breaks one part of the form: an empty or absent name, five characters instead of
  // six, a sign among them, a wrong start, or text after the ending.
  for (const char* no : {"tug.ship", ".tmp--AbC123", ".tmp-tug.ship-AbC12", ".tmp-tug.ship-AbC12!",
                         "tmp-tug.ship-AbC123", ".tmp-tug.ship_AbC123", ".tmp-tug.ship-AbC123.bak", ".tmp-AbC123", ""})
    EXPECT_FALSE(istempname(no)) << '"' << no << '"';
}

TEST_F(staletemps, RemovesLeftoversInTheWorldFoldersAndTheWebFolder) {
  fs::create_directory("web");
  // The web folder is found through this setting; without it the fifth leftover would not be
  // looked for.
  dir = "web";
  std::vector<std::string> stale{leftbehind("ships/tug.ship"), leftbehind("players/Ann"),
                                 leftbehind("accounts/ann.account"), leftbehind("asteroids.lst"),
                                 leftbehind("web/tug.ship")};
  // Proves the files existed, so that their absence below is the work of the removal.
  for (const std::string& p : stale) ASSERT_TRUE(there(p)) << p;
  EXPECT_EQ(removestaletemps(), 5);
  for (const std::string& p : stale) EXPECT_FALSE(there(p)) << p;
}

TEST_F(staletemps, LeavesEverythingElse) {
  dir = "";
  // The planets entry has the exact form of a temporary name and stays because that folder is not
  // among those cleaned. The others stay because their names do not fit.
  std::vector<std::string> kept{"ships/tug.ship",
                                "ships/.tmp-tug.ship-AbC12",
                                "players/tmp-Ann-AbC123",
                                "accounts/.tmp-ann.account-AbC123.bak",
                                "planets/.tmp-moon.ship-AbC123",
                                "settings"};
  for (const std::string& p : kept) put(p, "x");
  fs::create_directory("ships/.tmp-folder-ABCDEF");  // a folder of that name is not the server's
  // The link's name fits the form, but it is not a plain file, so it must stay too.
  fs::create_symlink("settings", ".tmp-link-ABCDEF");
  kept.push_back("ships/.tmp-folder-ABCDEF");
  kept.push_back(".tmp-link-ABCDEF");
  EXPECT_EQ(removestaletemps(), 0);
  for (const std::string& p : kept) EXPECT_TRUE(there(p)) << p;
  EXPECT_EQ(get("ships/tug.ship"), "x");
}

TEST(asidenames, NeverTakenForTemporaryFiles) {
  EXPECT_EQ(asidepattern("ships/tug.ship"), "ships/.aside-tug.ship-XXXXXX");
  EXPECT_EQ(asideof(".aside-tug.ship-AbC123"), "tug.ship");
  EXPECT_EQ(asideof(".aside-two words-zZ9aA0"), "two words");
  for (const char* no : {".aside--AbC123", ".aside-tug.ship-AbC12", ".tmp-tug.ship-AbC123", "aside-tug-AbC123", ""})
    EXPECT_EQ(asideof(no), "") << no;
  // If this were true, start-up would delete a file that was set aside, which may be the only copy
  // left.
  EXPECT_FALSE(istempname(".aside-tug.ship-AbC123"));
}

TEST_F(staletemps, PutsBackWhatAChangeCutShortSetAside) {
  put("ships/.aside-tug.ship-AbC123", "hull 80\r\n");  // its place is free: put back
  put("players/.aside-Ann-AbC123", "credits 5\r\n");
  put("ships/liner.ship", "hull 9\r\n");  // taken again: both stay
  put("ships/.aside-liner.ship-XyZ789", "hull 1\r\n");
  put("ships/scow.ship", "hull 3\r\n");  // the empty name a set-aside made first goes
  put("ships/.aside-scow.ship-QwE456", "");
  testing::internal::CaptureStderr();
  // Counts only the files put back, tug.ship and Ann. The conflict over liner and the empty scow
  // leftover add nothing.
  EXPECT_EQ(putbackasides(), 2);
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(removestaletemps(), 0) << "a file set aside is no temporary file";
  EXPECT_EQ(get("ships/tug.ship"), "hull 80\r\n");
  EXPECT_EQ(get("players/Ann"), "credits 5\r\n");
  EXPECT_FALSE(there("ships/.aside-tug.ship-AbC123"));
  EXPECT_EQ(get("ships/liner.ship"), "hull 9\r\n");
  EXPECT_EQ(get("ships/.aside-liner.ship-XyZ789"), "hull 1\r\n");
  // An empty set-aside holds nothing to restore, so it is removed although its place is taken; the
  // liner one has content and is kept.
  EXPECT_FALSE(there("ships/.aside-scow.ship-QwE456"));
  EXPECT_EQ(get("ships/scow.ship"), "hull 3\r\n");
  EXPECT_NE(logged.find("put ships/tug.ship back"), std::string::npos) << logged;
  EXPECT_NE(logged.find("ships/.aside-liner.ship-XyZ789 was set aside and ships/liner.ship is there again"),
            std::string::npos)
      << logged;
}

}  // namespace
