// The periodic save's two steps: texts taken with the world held, files written after. What
// it writes is what the savers write; a file changed after the texts were taken is not
// overwritten with older state, and an append to a ship file in between survives. The texts
// are taken from what the savers remember of the files: a file changed behind their back
// since is still saved as it now is.
#include <filesystem>

#include "autosave.h"
#include "playerfile.h"
#include "shipload.h"
#include "shipsave.h"
#include "tempworld.h"
#include "world.h"
#include "worldlists.h"
#include "worldwrite.h"

namespace fs = std::filesystem;

namespace {

class autosaving : public tempworld {
 protected:
  void SetUp() override {
    tempworld::SetUp();
    putlines("ships/tug.ship", {"hull 40", "class tug", "roomx 1"});
    loadships();
    player& p = players.append();
    p.name = "Ann";
    p.id = 7;
    p.credits = 50;
    players.append().name = "Offline";
    asteroids.append().name = "rock";
  }
  static void rocks() { putlines("asteroids.lst", {"asteroid", "name rock", "endasteroid"}); }
  static void saveinsteps() {
    holdautosave(autosavebatch());
    EXPECT_TRUE(writeautosave());
  }
};

// Saves in two steps first, keeps the three texts, then runs the ordinary savers over the same
// state and expects the same bytes.
TEST_F(autosaving, WritesTheShipsTheAsteroidsAndTheOnlinePlayersAsTheSaversDo) {
  ships[1].hull = 33;
  saveinsteps();
  std::string ship = get("ships/tug.ship");
  std::string player = get("players/Ann");
  std::string rocks = get("asteroids.lst");
  // The line breaks on both sides make this match a whole line, so "hull 330" would not pass.
  EXPECT_NE(ship.find("\r\nhull 33\r\n"), std::string::npos);
  EXPECT_NE(ship.find("\r\nroomx 1\r\n"), std::string::npos);
  EXPECT_FALSE(fileexists("players/Offline"));
  save();
  saveplayer(1);
  saveasteroids();
  EXPECT_EQ(get("ships/tug.ship"), ship);
  EXPECT_EQ(get("players/Ann"), player);
  EXPECT_EQ(get("asteroids.lst"), rocks);
  // rfind with position 0 tests only the start of the name, so this looks for temporary files left
  // behind.
  for (const char* folder : {"ships", "players", "."})
    for (const std::string& name : entries(folder)) EXPECT_NE(name.rfind(".tmp-", 0), 0u) << name;
}

// The batch holds 11 while the files get 22 before the write. Passing over such a file is not a
// failure, so writeautosave still gives true.
TEST_F(autosaving, ALaterSaveIsNeverOverwrittenByTheOlderTexts) {
  ships[1].hull = 11;
  players[1].credits = 11;
  holdautosave(autosavebatch());
  ships[1].hull = 22;
  players[1].credits = 22;
  save();
  saveplayer(1);
  EXPECT_TRUE(writeautosave());
  EXPECT_NE(get("ships/tug.ship").find("\r\nhull 22\r\n"), std::string::npos);
  EXPECT_NE(get("players/Ann").find("\r\ncredits 22\r\n"), std::string::npos);
}

TEST_F(autosaving, AFileRemovedAfterTheTextsWereTakenStaysRemoved) {
  holdautosave(autosavebatch());
  // A ship file that vanished after the batch was taken must not come back from the held text.
  fs::remove("ships/tug.ship");
  EXPECT_TRUE(writeautosave());
  EXPECT_FALSE(fileexists("ships/tug.ship"));
}

// An append is handled differently from a full later save: the held state, hull 17, is still
// written, and the appended deck lines are kept along with the old layout.
TEST_F(autosaving, AnAppendAfterTheTextsWereTakenSurvivesWithTheSavedState) {
  ships[1].hull = 17;
  holdautosave(autosavebatch());
  appendfile("ships/tug.ship", "deck\r\ndeckname bridge\r\nenddeck\r\n");
  EXPECT_TRUE(writeautosave());
  std::string text = get("ships/tug.ship");
  EXPECT_NE(text.find("\r\nhull 17\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\ndeckname bridge\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nroomx 1\r\n"), std::string::npos);
}

TEST_F(autosaving, PartsAddedByRewritesAfterTheTextsWereTakenSurviveWithTheSavedState) {
  ships[1].hull = 17;
  holdautosave(autosavebatch());
  ASSERT_TRUE(growworldfile("ships/tug.ship", "deck\r\ndeckname bridge\r\nenddeck\r\n"));
  ASSERT_TRUE(growworldfile("ships/tug.ship", "deck\r\ndeckname hold\r\nenddeck\r\n"));
  EXPECT_TRUE(writeautosave());
  std::string text = get("ships/tug.ship");
  EXPECT_NE(text.find("\r\nhull 17\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\ndeckname bridge\r\nenddeck\r\ndeck\r\ndeckname hold\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nroomx 1\r\n"), std::string::npos);
}

TEST_F(autosaving, ARewriteAfterALaterSaveIsNotTakenForAGrowth) {
  ships[1].hull = 11;
  holdautosave(autosavebatch());
  ships[1].hull = 22;
  save();
  ASSERT_TRUE(growworldfile("ships/tug.ship", "deck\r\ndeckname bridge\r\nenddeck\r\n"));
  EXPECT_TRUE(writeautosave());
  std::string text = get("ships/tug.ship");
  EXPECT_NE(text.find("\r\nhull 22\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\ndeckname bridge\r\n"), std::string::npos);
}

TEST_F(autosaving, AnAppendBetweenTwoSavesIsReadByTheNextOne) {
  saveinsteps();
  // Here the append comes before the second batch is taken, so that batch has to pick the new
  // lines up from the file rather than from what the first save knew.
  appendfile("ships/tug.ship", "console\r\nconsolename helm\r\nendconsole\r\n");
  ships[1].hull = 5;
  saveinsteps();
  std::string text = get("ships/tug.ship");
  EXPECT_NE(text.find("\r\nhull 5\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nconsolename helm\r\n"), std::string::npos);
}

TEST_F(autosaving, ANewerBatchTakesTheNextWriteAndNothingIsWrittenTwice) {
  ships[1].hull = 1;
  holdautosave(autosavebatch());
  ships[1].hull = 2;
  // Replaces the batch with hull 1, which is then never written.
  holdautosave(autosavebatch());
  EXPECT_TRUE(writeautosave());
  EXPECT_NE(get("ships/tug.ship").find("\r\nhull 2\r\n"), std::string::npos);
  // If the write had not used up the batch, the next one could put hull 2 back over this 3.
  ships[1].hull = 3;
  save();
  EXPECT_TRUE(writeautosave());  // nothing held any more
  EXPECT_NE(get("ships/tug.ship").find("\r\nhull 3\r\n"), std::string::npos);
}

TEST_F(autosaving, AFailedWriteIsReportedAndTheOthersAreStillWritten) {
  holdautosave(autosavebatch());
  fs::remove_all("players");
  // A plain file now stands where the folder was, so players/Ann cannot be made.
  put("players", "not a folder");
  ships[1].hull = 9;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(writeautosave());
  // The whole of stderr is compared, so a complaint about the offline player or another file would
  // fail too.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "zephrinserver: could not save players/Ann\n");
  EXPECT_TRUE(fileexists("asteroids.lst"));
}

// A player that left the game while its file could not be written keeps what it had in memory
// until a save can write it, and only that once.
TEST_F(autosaving, APlayerThatLeftUnsavedIsWrittenByTheNextSaveThatCan) {
  fs::remove_all("players");
  put("players", "not a folder");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(leavegame(1));
  holdautosave(autosavebatch());
  EXPECT_FALSE(writeautosave()) << "still cannot";
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(players[1].id, 0);
  fs::remove("players");
  fs::create_directory("players");
  saveinsteps();
  EXPECT_NE(get("players/Ann").find("\r\ncredits 50\r\n"), std::string::npos);
  fs::remove("players/Ann");
  saveinsteps();
  EXPECT_FALSE(fileexists("players/Ann")) << "written once, then left alone as any offline player";
  EXPECT_FALSE(fileexists("players/Offline"));
}

TEST_F(autosaving, AFileEditedByHandBetweenTwoSavesIsSavedWithWhatItNowHolds) {
  saveinsteps();
  putlines("ships/tug.ship", {"hull 40", "class barge", "roomx 9"});
  players[1].credits = 70;
  put("players/Ann", "credits 1\r\n");
  rocks();
  ships[1].hull = 6;
  saveinsteps();
  std::string ship = get("ships/tug.ship");
  EXPECT_NE(ship.find("\r\nhull 6\r\n"), std::string::npos) << ship;
  EXPECT_NE(ship.find("\r\nclass barge\r\nroomx 9\r\n"), std::string::npos) << ship;
  EXPECT_EQ(ship.find("roomx 1"), std::string::npos) << ship;
  EXPECT_EQ(ships[1].copystring[2], "roomx 9");
  EXPECT_NE(get("players/Ann").find("\r\ncredits 70\r\n"), std::string::npos);
  EXPECT_NE(get("asteroids.lst").find("\r\nname rock\r\n"), std::string::npos);
}

TEST_F(autosaving, AFileRemovedBetweenTwoSavesIsMadeAgain) {
  saveinsteps();
  fs::remove("ships/tug.ship");
  fs::remove("players/Ann");
  // The ship's removal may have come after the texts were taken: the file is left as it is.
  // A character can be online with no file: it is made at once.
  saveinsteps();
  EXPECT_FALSE(fileexists("ships/tug.ship"));
  EXPECT_NE(get("players/Ann").find("\r\ncredits 50\r\n"), std::string::npos);
  ships[1].hull = 8;
  saveinsteps();
  EXPECT_NE(get("ships/tug.ship").find("\r\nhull 8\r\n"), std::string::npos);
}

TEST_F(autosaving, ARecordThatLeftPlayAfterTheTextsWereTakenIsNotWritten) {
  saveinsteps();
  ships[1].hull = 3;
  holdautosave(autosavebatch());
  // The ship is destroyed and its file removed; a new file of the name comes up, and the
  // player goes offline with a file written since.
  ships[1].hull = 0;
  putlines("ships/tug.ship", {"hull 90", "class wreck"});
  players[1].id = 0;
  put("players/Ann", "credits 99\r\n");
  EXPECT_TRUE(writeautosave());
  EXPECT_EQ(get("ships/tug.ship"), "hull 90\r\nclass wreck\r\n");
  EXPECT_EQ(get("players/Ann"), "credits 99\r\n");
}

TEST_F(autosaving, AFileThatCannotBeReadAnyMoreIsLeftAloneAndReported) {
  saveinsteps();
  fs::remove("players/Ann");
  fs::create_directory("players/Ann");
  players[1].credits = 5;
  ::testing::internal::CaptureStderr();
  holdautosave(autosavebatch());
  EXPECT_FALSE(writeautosave());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "zephrinserver: could not save players/Ann\n");
  EXPECT_TRUE(fs::is_directory("players/Ann"));
}

TEST_F(autosaving, AShipOfANameAlreadySavedIsGivenTheFilesKeptLines) {
  saveinsteps();
  ship& second = ships.append();
  second.name = "tug";
  second.hull = 12;
  saveinsteps();
  EXPECT_EQ(ships[2].copystring, ships[1].copystring);
  ASSERT_EQ(ships[2].copystring.size(), 2);
  EXPECT_EQ(ships[2].copystring[2], "roomx 1");
  EXPECT_NE(get("ships/tug.ship").find("\r\nhull 12\r\n"), std::string::npos);
}

}  // namespace
