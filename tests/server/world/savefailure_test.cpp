// Every saver says whether its file was written and logs each failed write on standard error,
// one line naming the file. The tests run as root, for whom permissions stop nothing, so a
// write is made to fail by a file where the folder should be, by a world folder in /proc,
// or by a writer that stops half way as a full disk would.
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "accountfile.h"
#include "playerfile.h"
#include "shipload.h"
#include "shipsave.h"
#include "tempworld.h"
#include "world.h"
#include "worldlists.h"

namespace fs = std::filesystem;

namespace {

struct savecase {
  const char* what;
  const char* path;                             // the file the failure names
  std::function<void()> setup;                  // a record to save
  std::function<bool(const filewriter&)> save;  // the saver
  std::function<void()> breakfolder;            // makes the file's folder refuse the write
};

void PrintTo(const savecase& c, std::ostream* os) { *os << c.what; }

// The folder becomes a file: nothing can be made under it, whoever asks.
void folderisafile(const char* folder) {
  fs::remove_all(folder);
  tempworld::put(folder, "not a folder");
}

const savecase savecases[] = {
    {"ship", "ships/tug.ship",
     [] {
       ship& s = ships.append();
       s.name = "tug";
       s.hull = 5;
     },
     [](const filewriter& w) { return saveship(1, w); }, [] { folderisafile("ships"); }},
    {"player", "players/Ann",
     [] {
       player& p = players.append();
       p.name = "Ann";
       p.credits = 12;
     },
     [](const filewriter& w) { return saveplayer(1, w); }, [] { folderisafile("players"); }},
    {"account", "accounts/ann.account",
     [] {
       account& a = accounts.append();
       a.name = "ann";
       a.players.append("Ann");
     },
     [](const filewriter& w) { return saveaccount(1, w); }, [] { folderisafile("accounts"); }},
    {"asteroids", "asteroids.lst", [] { asteroids.append().name = "rock"; },
     [](const filewriter& w) { return saveasteroids(w); }, [] { fs::current_path("/proc"); }},
};

class savefailure : public tempworld, public ::testing::WithParamInterface<savecase> {
 protected:
  // The saver's result and what it wrote on standard error.
  static std::pair<bool, std::string> run(const filewriter& writer) {
    ::testing::internal::CaptureStderr();
    bool ok = GetParam().save(writer);
    return {ok, ::testing::internal::GetCapturedStderr()};
  }
};

TEST_P(savefailure, AWrittenFileSaysSoAndLogsNothing) {
  GetParam().setup();
  auto [ok, log] = run({});
  EXPECT_TRUE(ok);
  EXPECT_EQ(log, "");
  EXPECT_TRUE(fileexists(GetParam().path));
}

TEST_P(savefailure, AWriteThatStopsHalfWayIsReportedAndLoggedOnce) {
  GetParam().setup();
  ASSERT_TRUE(GetParam().save({}));
  std::string old = get(GetParam().path);
  auto [ok, log] = run(failinghalfway);
  EXPECT_FALSE(ok);
  EXPECT_EQ(log, std::string("zephrinserver: could not save ") + GetParam().path + "\n");
  EXPECT_EQ(get(GetParam().path), old);
}

TEST_P(savefailure, AFolderThatRefusesTheFileIsReportedAndLoggedOnce) {
  GetParam().setup();
  GetParam().breakfolder();
  auto [ok, log] = run({});
  EXPECT_FALSE(ok);
  EXPECT_EQ(log, std::string("zephrinserver: could not save ") + GetParam().path + "\n");
}

INSTANTIATE_TEST_SUITE_P(savers, savefailure, ::testing::ValuesIn(savecases));

class savereport : public tempworld {};

TEST_F(savereport, ARefusedNameIsAFailureAndLogsNoName) {
  players.append().name = "../Ann";
  accounts.append().name = "a\nb";
  ships.append().name = "../tug";
  ships[1].hull = 3;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(saveplayer(1));
  EXPECT_FALSE(saveaccount(1));
  EXPECT_FALSE(saveship(1));
  EXPECT_FALSE(save());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(savereport, SaveIsFalseWhenAnyShipInPlayFailsAndStillSavesTheOthers) {
  putlines("ships/good.ship", {"hull 4"});
  loadships();
  ASSERT_EQ(ships.size(), 1);
  // A ship in play whose file became unreadable since it was loaded: left alone.
  fs::create_directory("ships/bad.ship");
  ships.append().name = "bad";
  for (ship& s : ships) s.hull = 4;
  ships.append().name = "wreck";  // hull 0: out of play, no failure
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(save());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "zephrinserver: could not save ships/bad.ship\n");
  EXPECT_EQ(get("ships/good.ship").rfind("\r\ndestx ", 0), 0u);
  fs::remove("ships/bad.ship");
  ships.clear();
  ships.append().name = "good";
  ships[1].hull = 2;
  EXPECT_TRUE(save());
}

}  // namespace
