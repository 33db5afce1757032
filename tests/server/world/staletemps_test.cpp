// Start-up removes the temporary files a cut-short safe replace left behind, and nothing else.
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

// Leftovers are made under the names the real replace would use, and presence is checked on the
// directory entry itself, so the tests can tell what the removal took.
class staletemps : public tempworld {
 protected:
  // A temporary file as the safe replace of `path` makes it, left behind.
  static std::string leftbehind(const std::string& path) {
    std::string pattern = temppattern(path);
    // mkstemp overwrites the trailing Xs of its argument in place, so it needs a writable,
    // null-terminated copy rather than the string itself. Afterwards the buffer holds the name
    // actually created.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    EXPECT_GE(fd, 0);
    ::close(fd);
    return name.data();
  }
  // symlink_status looks at the entry without following it, so a link counts as there whatever has
  // become of its target.
  static bool there(const std::string& path) { return fs::exists(fs::symlink_status(path)); }
};

TEST(tempnames, TheSafeReplacesFormOnly) {
  for (const char* yes : {".tmp-tug.ship-AbC123", ".tmp-a-000000", ".tmp-two words-zZ9aA0", ".tmp-x-y-abcdef"})
    EXPECT_TRUE(istempname(yes)) << yes;
  // Near misses: nothing between the prefix and the last dash, a suffix of five characters, a sign
  // in the suffix, no leading dot, an underscore for the last dash, text after the suffix, and too
  // few parts.
  for (const char* no : {"tug.ship", ".tmp--AbC123", ".tmp-tug.ship-AbC12", ".tmp-tug.ship-AbC12!",
                         "tmp-tug.ship-AbC123", ".tmp-tug.ship_AbC123", ".tmp-tug.ship-AbC123.bak", ".tmp-AbC123", ""})
    EXPECT_FALSE(istempname(no)) << '"' << no << '"';
}

TEST_F(staletemps, RemovesLeftoversInTheWorldFoldersAndTheWebFolder) {
  fs::create_directory("web");
  dir = "web";
  std::vector<std::string> stale{leftbehind("ships/tug.ship"), leftbehind("players/Ann"),
                                 leftbehind("accounts/ann.account"), leftbehind("asteroids.lst"),
                                 leftbehind("web/tug.ship")};
  // Proves the files existed beforehand, so that their absence later is the removal's doing.
  for (const std::string& p : stale) ASSERT_TRUE(there(p)) << p;
  // One each from ships, players, accounts, the working folder itself and the web folder.
  EXPECT_EQ(removestaletemps(), 5);
  for (const std::string& p : stale) EXPECT_FALSE(there(p)) << p;
}

TEST_F(staletemps, LeavesEverythingElse) {
  dir = "";
  // The planets entry has a well-formed temporary name and still stays: the folder decides as well
  // as the name.
  std::vector<std::string> kept{"ships/tug.ship",
                                "ships/.tmp-tug.ship-AbC12",
                                "players/tmp-Ann-AbC123",
                                "accounts/.tmp-ann.account-AbC123.bak",
                                "planets/.tmp-moon.ship-AbC123",
                                "settings"};
  for (const std::string& p : kept) put(p, "x");
  fs::create_directory("ships/.tmp-folder-ABCDEF");  // a folder of that name is not the server's
  fs::create_symlink("settings", ".tmp-link-ABCDEF");
  // Added only after the loop above, because put would try to write these two as ordinary files.
  kept.push_back("ships/.tmp-folder-ABCDEF");
  kept.push_back(".tmp-link-ABCDEF");
  EXPECT_EQ(removestaletemps(), 0);
  for (const std::string& p : kept) EXPECT_TRUE(there(p)) << p;
  EXPECT_EQ(get("ships/tug.ship"), "x");
}

}  // namespace
