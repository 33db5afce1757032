/*
 * Checks how account files are created, loaded, saved and read on their own, inside a temporary
 * world. Most tests make a file, append a record through login, which loads it, and then compare
 * the file's bytes or the record's fields. Saving goes by the record's index in the global table,
 * which counts from 1, so the first login of a test is saved with saveaccount(1). A second login
 * of the same name adds a second record, which shows what the file alone gives back.
 */
#include <filesystem>

#include "accountfile.h"
#include "passwords.h"
#include "tempworld.h"
#include "world.h"

namespace {

class accountfiles : public tempworld {
 protected:
  // Appends a record the way login does, then reads its file.
  static account& login(const std::string& name) {
    // The record must be in the table before loadaccount runs, since that call gets only the name.
    // The id 5 marks what login set, so a test can see that loading leaves it alone.
    account& a = accounts.append();
    a.name = name;
    a.id = 5;
    loadaccount(name);
    return accounts[accounts.size()];
  }
};

// The hash must start at the very first character: a created file has no leading blank line, while
// a saved one begins with a line break.
TEST_F(accountfiles, CreationWritesOneHashedPasswordLine) {
  ASSERT_TRUE(createaccount("anna", "s3cret pass"));
  std::string text = get("accounts/anna.account");
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  ASSERT_EQ(text.rfind("password $argon2id$", 0), 0u) << text;
  // The first line break is also the last two characters, so the file holds exactly one line.
  EXPECT_EQ(text.find("\r\n"), text.size() - 2);
  account& a = login("anna");
  EXPECT_EQ(newaccount, 1);
  EXPECT_TRUE(verifypassword(a.password, "s3cret pass"));
  EXPECT_EQ(a.players.size(), 0);
}

TEST_F(accountfiles, CreationRefusesAnExistingAccountAndNamesThatAreNotPlain) {
  ASSERT_TRUE(createaccount("anna", "one"));
  std::string first = get("accounts/anna.account");
  EXPECT_FALSE(createaccount("anna", "two"));
  EXPECT_EQ(get("accounts/anna.account"), first);
  for (const char* bad : {"", "..", "../anna", "a/b", ".hidden", "a\nb"}) EXPECT_FALSE(createaccount(bad, "x")) << bad;
  // Still one entry, so no refused name left a file in the folder.
  EXPECT_EQ(entries("accounts").size(), 1u);
}

// Three names go in and two come back: the blank one is not written, so Amy Pond moves from place
// 3 to place 2.
TEST_F(accountfiles, SaveAndLoadGiveTheSameRecordWithoutBlankNames) {
  ASSERT_TRUE(createaccount("bea", "pw"));
  account& a = login("bea");
  for (const char* p : {"Zed Ray", "", "Amy Pond"}) a.players.append(p);
  saveaccount(1);
  std::string text = get("accounts/bea.account");
  EXPECT_EQ(text, "\r\npassword " + accounts[1].password + "\r\nplayer Zed Ray\r\nplayer Amy Pond\r\n");
  account& again = login("bea");
  ASSERT_EQ(again.players.size(), 2);
  EXPECT_EQ(again.players[1], "Zed Ray");
  EXPECT_EQ(again.players[2], "Amy Pond");
  EXPECT_EQ(again.password, accounts[1].password);
  // Loading leaves the record's index in newaccount, and this was the second login.
  EXPECT_EQ(newaccount, 2);
}

TEST_F(accountfiles, AnOldClearPasswordIsAcceptedAndSavedHashed) {
  putlines("accounts/old.account", {"password hunter2", "player Kim"});
  account& a = login("old");
  // Loading keeps a clear password as it stands; it is the save that turns it into a hash.
  EXPECT_FALSE(ishashedpassword(a.password));
  EXPECT_TRUE(verifypassword(a.password, "hunter2"));
  saveaccount(1);
  std::string text = get("accounts/old.account");
  EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
  account& again = login("old");
  EXPECT_TRUE(ishashedpassword(again.password));
  EXPECT_TRUE(verifypassword(again.password, "hunter2"));
  EXPECT_FALSE(verifypassword(again.password, "hunter3"));
}

TEST_F(accountfiles, ReadingTakesTheKeysByTheirFirstCharacters) {
  // Mixes all three line endings, a lone carriage return included. The unknown key is passed over,
  // and of two password lines the last one wins.
  put("accounts/c.account", "\npassword first\rplayer A\r\nnotes x\nplayer B\npassword second\r\n");
  account& a = login("c");
  EXPECT_EQ(a.password, "second");
  ASSERT_EQ(a.players.size(), 2);
  EXPECT_EQ(a.players[1], "A");
  EXPECT_EQ(a.players[2], "B");
}

TEST_F(accountfiles, AMissingFileIsCreatedEmptyAndTheRecordKeepsWhatLoginSet) {
  account& a = login("nobody");
  EXPECT_TRUE(fileexists("accounts/nobody.account"));
  EXPECT_EQ(a.name, "nobody");
  EXPECT_EQ(a.id, 5);
  EXPECT_TRUE(a.password.empty());
  EXPECT_FALSE(verifypassword(a.password, ""));
}

// With no password set, the key is written with nothing behind it. Reading that back must not let
// an empty typed password in.
TEST_F(accountfiles, AnEmptyPasswordStaysEmptyAndNeverMatches) {
  account& a = login("blank");
  a.players.append("Lee");
  saveaccount(1);
  EXPECT_EQ(get("accounts/blank.account"), "\r\npassword \r\nplayer Lee\r\n");
  account& again = login("blank");
  EXPECT_FALSE(verifypassword(again.password, ""));
}

TEST_F(accountfiles, SavingAnIndexOutsideTheTableDoesNothing) {
  // The table is empty here, so 1 and 2 are out of range as well as 0 and -1.
  for (int32_t index : {0, -1, 1, 2}) saveaccount(index);
  EXPECT_TRUE(entries("accounts").empty());
}

TEST_F(accountfiles, AFailedRewriteLeavesTheOldFileWhole) {
  ASSERT_TRUE(createaccount("dee", "pw"));
  account& a = login("dee");
  // Saved once first, so that the old text is already in the saver's own form before the failing
  // save.
  saveaccount(1);
  std::string old = get("accounts/dee.account");
  a.players.append("New Name");
  saveaccount(1, failinghalfway);
  EXPECT_EQ(get("accounts/dee.account"), old);
  // One entry means the broken write left no partial file beside the old one.
  EXPECT_EQ(entries("accounts"), std::vector<std::string>{"dee.account"});
}

TEST_F(accountfiles, ReadingOneAccountTouchesNoTableAndNoGlobal) {
  putlines("accounts/kim.account", {"", "password hunter2", "player Kim", "player Lee"});
  accounts.append().name = "other";
  // A known value, so that a change made by readaccount would show at the end.
  newaccount = 1;
  std::optional<account> a = readaccount("kim");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->name, "kim");
  EXPECT_EQ(a->password, "hunter2");
  ASSERT_EQ(a->players.size(), 2);
  EXPECT_EQ(a->players[2], "Lee");
  EXPECT_EQ(a->id, 0);
  EXPECT_EQ(accounts.size(), 1);
  EXPECT_EQ(accounts[1].name, "other");
  EXPECT_EQ(newaccount, 1);
}

TEST_F(accountfiles, ReadingAMissingUnreadableOrUnplainAccountGivesNothingAndMakesNoFile) {
  // The name is plain and the path exists, but a folder cannot be read as lines.
  std::filesystem::create_directory("accounts/dir.account");
  for (const char* name : {"nobody", "dir", "", "../kim", ".hidden"})
    EXPECT_FALSE(readaccount(name).has_value()) << name;
  // No file for "nobody" either: readaccount, unlike loadaccount, does not create what is missing.
  EXPECT_EQ(entries("accounts"), std::vector<std::string>{"dir.account"});
}

}  // namespace
