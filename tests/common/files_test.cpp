/*
 * Checks the shared file helpers: which names count as plain, cutting text to one line, listing a
 * folder and replacing a file whole. The tests that touch the disk each get a temporary folder of
 * their own, removed afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

#include "files.h"
#include "lines.h"

// Two dots in a row are refused even inside a name, as is a leading dot, while a single dot at the
// end passes.
TEST(Files, PlainNames) {
  struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"inderion station", true},
      {"bob", true},
      {"", false},
      {"/", false},
      {"\\", false},
      {"..", false},
      {".", false},
      {"a/b", false},
      {"a\\b", false},
      {"a..b", false},
      {".hidden", false},
      {"line\nbreak", false},
      {"tab\there", false},
      {"del\x7f", false},
      {"trailing.", true},
  };
  for (const auto& c : cases) EXPECT_EQ(isplainname(c.name), c.plain) << c.name;
}

TEST(Files, OneLine) {
  EXPECT_EQ(oneline("bob\r\nowner x"), "bob");
  // The length is given because the string would otherwise stop at the zero byte.
  EXPECT_EQ(oneline(std::string("a\0b", 3)), "a");
  EXPECT_EQ(oneline("plain"), "plain");
}

class FilesInTemp : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char name[] = "/tmp/zcommon-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string dir;
};

TEST_F(FilesInTemp, ListingByPatternTakesFoldersToo) {
  ASSERT_TRUE(touchfile(dir + "/a.ship"));
  ASSERT_TRUE(touchfile(dir + "/b.txt"));
  ASSERT_TRUE(makefolder(dir + "/c.ship"));
  auto names = listfolder(dir, "*.ship");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.ship", "c.ship"}));
  EXPECT_TRUE(listfolder(dir + "/missing", "*").empty());
}

TEST_F(FilesInTemp, ReplaceKeepsOldFileWhenTheWriteFails) {
  std::string path = dir + "/ship.ship";
  ASSERT_TRUE(replacefile(path, "old\r\n"));
  // Stands in for the real writer: of the 13 bytes it writes 6 and then reports failure.
  auto failing = [](int fd, std::string_view content) {
    (void)!::write(fd, content.data(), content.size() / 2);  // half a file, then the disk fills
    return false;
  };
  EXPECT_FALSE(replacefile(path, "new content\r\n", failing));
  std::string content;
  ASSERT_TRUE(readfile(path, content));
  EXPECT_EQ(content, "old\r\n");
  EXPECT_EQ(listfolder(dir, "*").size(), 1u);  // no temporary file left behind
  ASSERT_TRUE(replacefile(path, "new\r\n"));
  ASSERT_TRUE(readfile(path, content));
  EXPECT_EQ(content, "new\r\n");
}

// The folder is not created on the way; the call just returns false.
TEST_F(FilesInTemp, ReplaceInMissingFolderFails) { EXPECT_FALSE(replacefile(dir + "/none/x", "x")); }
