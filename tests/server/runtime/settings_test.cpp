// The "settings" file: its three keys and their tests.
#include <gtest/gtest.h>

#include "lines.h"
#include "runtimeworld.h"
#include "settings.h"
#include "world.h"

using settings = runtimeworld;

TEST_F(settings, keysbytheirtests) {
  struct settingscase {
    std::vector<std::string> lines;
    std::string dir, dir2;
    int32_t port;
  };
  const settingscase cases[] = {
      {{}, "", "", 1234},
      {{"dir /var/www/zephrin", "dir2 zephrin", "port 4000"}, "/var/www/zephrin", "zephrin", 4000},
      {{"dir2 zephrin"}, "", "zephrin", 1234},   // fails the "dir " test
      {{"dir /srv/web"}, "/srv/web", "", 1234},  // not a dir2 line
      {{"port"}, "", "", 0},                     // the word alone gives 0
      {{"port 12ab"}, "", "", 12},
      {{"port x"}, "", "", 0},
      {{"dir2x"}, "", "", 1234},  // the character after the key is lost
      {{"dir2_web"}, "", "web", 1234},
      {{"port 5", "port 6"}, "", "", 6},  // the later one wins
      {{"direct", "Port 9", " port 9"}, "", "", 1234},
  };
  for (const auto& c : cases) {
    initworld();
    applysettings(c.lines);
    EXPECT_EQ(dir, c.dir) << (c.lines.empty() ? "" : c.lines[0]);
    EXPECT_EQ(dir2, c.dir2) << (c.lines.empty() ? "" : c.lines[0]);
    EXPECT_EQ(port, c.port) << (c.lines.empty() ? "" : c.lines[0]);
  }
}

TEST_F(settings, missingfileiscreatedempty) {
  readsettings();
  EXPECT_TRUE(fileexists("settings"));
  EXPECT_EQ(get("settings"), "");
  EXPECT_EQ(port, 1234);
}

TEST_F(settings, fileisreadwithanylineends) {
  put("settings", "dir web\r\ndir2 zephrin\rport 4321\n");
  readsettings();
  EXPECT_EQ(dir, "web");
  EXPECT_EQ(dir2, "zephrin");
  EXPECT_EQ(port, 4321);
  EXPECT_EQ(get("settings"), "dir web\r\ndir2 zephrin\rport 4321\n");  // never written
}
