// The crash log entry's form.
#include <gtest/gtest.h>

#include <string>

#include "crashhandler.h"

TEST(crashhandler, entryisanemptylinethentheerrorline) {
  struct entrycase {
    int32_t line;
    int code;
    std::string text;
  };
  const entrycase cases[] = {
      {120, 11, "\r\nError on line 120, with an error code of 11\r\n"},
      {0, 8, "\r\nError on line 0, with an error code of 8\r\n"},
      {-7, 6, "\r\nError on line -7, with an error code of 6\r\n"},
      {2147483647, 4, "\r\nError on line 2147483647, with an error code of 4\r\n"},
  };
  for (const auto& c : cases) {
    char out[128];
    int length = errorentry(out, c.line, c.code);
    EXPECT_EQ(std::string(out, size_t(length)), c.text);
  }
}

// The handler itself, in a child process: it must finish whether the failing thread holds the
// world lock or the other thread does and never lets it go.
#include <chrono>
#include <thread>

#include "lines.h"
#include "passwords.h"
#include "runtimeworld.h"
#include "world.h"
#include "worldlock.h"

class crashrun : public runtimeworld {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child works in this test's folder
    runtimeworld::SetUp();
    put("ships/orion.ship", "hull 50\r\n");
    put("players/.keep", "");
    put("accounts/.keep", "");
    long p = onlineplayer(55001, "ann");
    players[p].area = "orion";
    long gone = onlineplayer(55002, "gone");
    // An id of 0 marks a record that is no longer online, which must not be written as a player
    // file.
    players[gone].id = 0;
    ship& s = ships.append();
    s.name = "orion";
    // This differs from the 50 in the file on disk, so finding 42 there later proves the ship was
    // written from memory.
    s.hull = 42;
    boundaccount(55001, "ann");
    accounts.append().name = "unbound";
  }
  void expectsaved() {
    EXPECT_NE(get("errorlog.log").find("Error on line "), std::string::npos);
    EXPECT_NE(get("errorlog.log").find(", with an error code of 11\r\n"), std::string::npos);
    EXPECT_TRUE(fileexists("players/ann"));
    EXPECT_FALSE(fileexists("players/gone"));
    EXPECT_NE(get("ships/orion.ship").find("hull 42"), std::string::npos);
    EXPECT_TRUE(fileexists("asteroids.lst"));
    EXPECT_TRUE(fileexists("accounts/ann.account"));
    EXPECT_FALSE(fileexists("accounts/unbound.account"));
  }
};

TEST_F(crashrun, failingthreadholdstheworld) {
  EXPECT_EXIT(
      {
        installerrorhandler();
        worldhold hold;
        std::raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(1), "");
  expectsaved();
}

TEST_F(crashrun, otherthreadholdstheworldforever) {
  EXPECT_EXIT(
      {
        installerrorhandler();
        std::thread([] {
          // The lock is never released, so a handler that waited for it without limit would hang
          // the test. The 50 ms sleep before the signal gives this thread time to take it.
          worldlock.lock();
          for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        }).detach();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(1), "");
  expectsaved();
}

// Another connection changed the account after this record read it: the crash writes back
// neither the old password nor the old list.
TEST_F(crashrun, aboundrecordolderthanitsfilewritesbacknothingolder) {
  accounts[1].password = hashpassword("old");
  accounts[1].players.append("Old Name");
  const std::string stored = "\r\npassword " + hashpassword("new") + "\r\nplayer New Name\r\n";
  put("accounts/ann.account", stored);
  EXPECT_EXIT(
      {
        installerrorhandler();
        worldhold hold;
        std::raise(SIGSEGV);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(get("accounts/ann.account"), stored);
}
