// The account and entry handlers through the real command chain, where the wire cannot show
// what they did: the account and player tables themselves.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "accountreader.h"
#include "accounts.h"
#include "chain.h"
#include "files.h"
#include "handlers.h"
#include "lines.h"
#include "loginlimit.h"
#include "passwordchecks.h"
#include "passwords.h"
#include "patterns.h"
#include "protocol.h"
#include "recordingsender.h"
#include "world.h"

namespace fs = std::filesystem;

namespace {

// Outlives each test because usesender gets a bare pointer to it; the fixture detaches it again in
// TearDown.
recordingsender recorder;

// What was sent since the last look, as (port, text).
std::vector<std::pair<int, std::string>> sent() {
  std::vector<std::pair<int, std::string>> got;
  for (const auto& d : recorder.take()) got.emplace_back(d.port(), d.text);
  return got;
}

// Runs each test in a fresh temporary folder as the working directory, so relative names such as
// accounts/bob.account hit test files. Accounts, players, ships and clients are global tables,
// hence the reset both before and after.
class handlers : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zaccounts-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    fs::current_path(folder_);
    for (const char* sub : {"accounts", "players", "ships", "web"}) fs::create_directory(sub);
    initworld();
    ASSERT_TRUE(compilepatterns());
    clients.clear();
    usesender(&recorder);
    // Drops whatever the setup recorded, so a test starts with nothing sent.
    recorder.take();
  }
  void TearDown() override {
    usesender(nullptr);
    clients.clear();
    initworld();
    // The working directory must leave the folder before it is removed.
    fs::current_path(home_);
    fs::remove_all(folder_);
  }

  // The client record of a sender on loopback port `port`.
  static int32_t sender(int port) {
    // The tests call this again to get the id to expect, which relies on clientfor finding the
    // same record for the same address and port.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    return clientfor(a);
  }
  // One datagram from `port`, as the event loop hands it to the chain.
  static void from(int port, const std::string& text) {
    command cmd = commandfrom(sender(port), text);
    runchain(cmd);
  }
  static void file(const std::string& path, const std::vector<std::string>& lines) {
    ASSERT_TRUE(replacefile(path, crlflines(lines)));
  }

 private:
  fs::path home_, folder_;
};

TEST_F(handlers, a_failed_login_leaves_no_account_record) {
  file("accounts/bob.account", {"password right"});
  const std::vector<std::string> refused = {"logacc accountbob,wrong", "logacc accountnobody,right",
                                            "logacc account../bob,right", "logacc accountbob,"};
  // In turn: a wrong password, an unknown account, a name that leaves the folder, an empty
  // password.
  for (const std::string& text : refused) from(5001, text);
  EXPECT_EQ(accounts.size(), 0);
  from(5001, "logacc accountbob,right");
  ASSERT_EQ(accounts.size(), 1);
  EXPECT_EQ(accounts[1].name, "bob");
  EXPECT_EQ(accounts[1].id, sender(5001));
  EXPECT_EQ(accounts[1].signing, 0);
  // The result is a position in the account table, counted from 1, and not the client id.
  EXPECT_EQ(accountofclient(sender(5001)), 1);
}

TEST_F(handlers, an_account_whose_file_cannot_be_read_is_told_so_not_refused) {
  fs::create_directories("accounts/bob.account/kept");  // a folder in its place stops root too
  testing::internal::CaptureStderr();
  from(5001, "logacc accountbob,right");
  const std::string logged = testing::internal::GetCapturedStderr();
  using sends = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(sent(), (sends{{5001, "status The server could not load that character. Please try again later."}}));
  EXPECT_NE(logged.find("cannot read accounts/bob.account: Is a directory"), std::string::npos) << logged;
  EXPECT_EQ(accounts.size(), 0);
  EXPECT_TRUE(fs::is_directory("accounts/bob.account/kept"));
}

TEST_F(handlers, a_clear_password_is_rewritten_hashed_by_the_login_itself) {
  file("accounts/bob.account", {"password right", "player Ann"});
  from(5001, "logacc accountbob,right");
  std::vector<std::string> lines;
  ASSERT_TRUE(readlines("accounts/bob.account", lines));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1].rfind("password $argon2id$", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "player Ann");
  // "password " is nine characters, so substr(9) is the bare hash; the account in memory must hold
  // the new hash rather than the clear text.
  EXPECT_EQ(accounts[1].password, lines[1].substr(9));
}

TEST_F(handlers, the_stored_hash_typed_as_the_password_is_refused) {
  const std::string stored = hashpassword("right");
  ASSERT_TRUE(ishashedpassword(stored));
  file("accounts/bob.account", {"password " + stored});
  // The handler is called directly, with the fields set by hand: the name in fields[1], the
  // password in fields[2].
  command cmd;
  cmd.clientid = sender(5001);
  for (const std::string& typed : {stored, std::string("password " + stored), std::string()}) {
    cmd.fields = {"", "bob", typed};
    handle::logacc(cmd);
  }
  EXPECT_EQ(accounts.size(), 0);
  // Each of the three refusals sends one answer.
  EXPECT_EQ(sent().size(), 3u);
  cmd.fields = {"", "bob", "right"};
  handle::logacc(cmd);
  EXPECT_EQ(accounts.size(), 1);
}

// A login checks the password its file held when it began. Should another connection change it
// meanwhile, the typed password is checked again against the stored one: a password replaced
// (a leaked one) no longer signs in and nothing is written back; an old clear password that
// another login has just stored hashed still does.
TEST_F(handlers, a_password_changed_while_the_login_is_checked_is_checked_again) {
  struct row {
    std::string before, meanwhile;
    bool signsin;
  } rows[] = {
      {"right", hashpassword("other"), false},
      {hashpassword("right"), hashpassword("other"), false},
      {"right", hashpassword("right"), true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.before + " then " + r.meanwhile);
    accounts.clear();
    file("accounts/bob.account", {"password " + r.before});
    passwordpool pool(1, 4);
    addresslimiter limiter(100, 100, 16);
    usepasswordworkers(&pool, &limiter);
    from(5001, "logacc accountbob,right");
    const std::vector<std::string> changed = {"", "password " + r.meanwhile, "player Ann"};
    file("accounts/bob.account", changed);
    std::vector<std::pair<int, std::string>> replies;
    for (int round = 0; round < 4 && replies.empty() && accounts.size() == 0; ++round) {
      pollfd finished{passwordwakefd(), POLLIN, 0};
      if (::poll(&finished, 1, 10000) != 1) break;
      finishpasswordwork();
      replies = sent();
    }
    usepasswordworkers(nullptr, nullptr);
    EXPECT_EQ(accounts.size(), r.signsin ? 1 : 0);
    std::vector<std::string> lines;
    ASSERT_TRUE(readlines("accounts/bob.account", lines));
    EXPECT_EQ(lines, changed);
    if (!r.signsin) {
      ASSERT_EQ(replies.size(), 1u);
      EXPECT_EQ(replies[0].second.rfind("status Sorry, either", 0), 0u) << replies[0].second;
    }
  }
}

// The menu offers a new character only while the list has room, and a character deleted in this
// sign-in still takes its room until the next; the prompt's answer is tested the same way.
TEST_F(handlers, a_new_character_is_refused_where_the_menu_would_not_offer_one) {
  std::vector<std::string> lines = {"password right"};
  for (char c = 'a'; c < 'a' + 10; ++c) lines.push_back(std::string("player Kim ") + c);
  file("accounts/bob.account", lines);
  from(5001, "logacc accountbob,right");
  from(5001, "delplayer Kim a");
  sent();
  from(5001, "newplayer New One");
  const auto replies = sent();
  ASSERT_FALSE(replies.empty());
  EXPECT_EQ(replies[0].second.rfind("status That player name appears to have been taken already.", 0), 0u)
      << replies[0].second;
  EXPECT_FALSE(fileexists("players/New One"));
  std::vector<std::string> stored;
  ASSERT_TRUE(readlines("accounts/bob.account", stored));
  EXPECT_EQ(stored.size(), 11u) << "a blank line, the password and nine characters";
}

TEST_F(handlers, disconnecting_saves_and_unbinds_every_record_of_the_connection) {
  file("accounts/bob.account", {"password pw", "player Ann", "player Bo"});
  from(5001, "logacc accountbob,pw");
  // Two characters still in creation: the account stays bound, so both load on one connection.
  from(5001, "setname Ann");
  // At this point Ann is the latest record of the connection, so the walk moves her; after Bo
  // loads, the same connection moves Bo and Ann keeps x 4.
  from(5001, "walk4,0,0,a,b");
  from(5001, "setname Bo");
  from(5002, "logacc accountbob,pw");
  ASSERT_EQ(players.size(), 2);
  from(5001, "walk9,0,0,a,b");
  EXPECT_EQ(players[1].x, 4);
  EXPECT_EQ(players[2].x, 9) << "the later record acts";
  // Without emptying the recorder here, the exact comparison below would also see what the earlier
  // commands sent.
  recorder.take();
  from(5001, "disconnectacc");
  EXPECT_EQ(players[1].id, 0);
  EXPECT_EQ(players[2].id, 0);
  EXPECT_EQ(accounts[1].id, 0);
  EXPECT_EQ(accounts[2].id, sender(5002)) << "another connection's sign-in stays";
  EXPECT_EQ(sent(), (std::vector<std::pair<int, std::string>>{{5001, "accountmenu"}}));
  EXPECT_TRUE(fileexists("players/Ann"));
  EXPECT_TRUE(fileexists("players/Bo"));
}

TEST_F(handlers, entry_takes_over_an_online_character_and_places_it) {
  file("accounts/bob.account", {"password pw", "player Ann"});
  file("players/Ann", {"finished 1", "area hulk", "x 3", "z 2"});
  ships.append().name = "hulk";
  ships.append().name = "hulk";
  from(5001, "logacc accountbob,pw");
  from(5001, "setname Ann");
  // Changes x in memory from the 3 in the file to 8, so the later check can tell a saved takeover
  // from a plain reload of the old file.
  from(5001, "walk8,0,2,a,b");
  from(5002, "logacc accountbob,pw");
  from(5002, "setname Ann");
  ASSERT_EQ(players.size(), 2);
  EXPECT_EQ(players[1].id, 0);
  EXPECT_EQ(players[2].id, sender(5002));
  EXPECT_EQ(players[2].x, 8) << "the new record reads what the old one saved";
  EXPECT_EQ(players[2].curship, 2) << "the last ship of that name";
  EXPECT_EQ(players[2].curplanet, 0);
  EXPECT_EQ(players[2].pingtimer, 15000);
  EXPECT_EQ(players[2].idaltimer, 1900000);
  EXPECT_EQ(accounts[2].id, 0) << "a finished character unbinds its account";
  EXPECT_EQ(pausesystem.load(), 0);
}

// Creation asks for two skills and offers only those the character does not hold (one that left
// during creation comes back with its first choice); with none left it opens no menu that could
// not be left.
TEST_F(handlers, creation_ends_with_the_skills_the_world_has) {
  const std::string creation =
      "status The server has detected that you are a new player here on zephrin. In order to finish creation, "
      "please go through the following finishing procedures.";
  const std::string complete = "status Creation complete. You may now proceed.";
  const std::string second = "status Now select your second skill you wish your player to have.";
  struct row {
    std::vector<std::string> skills;
    std::vector<std::string> held;               // skill lines of the character's file
    std::string choice;                          // the "selectskill" after entry
    std::vector<std::string> onentry, onchoice;  // what entry sends, then the choice
    size_t kept;                                 // skills the character has at the end
    int64_t finished;
  } rows[] = {
      {{}, {}, "piloting", {creation, complete, "playerload Ann"}, {}, 0, 1},
      {{"piloting"}, {}, "piloting", {creation, "addskill piloting", "skillmenu"}, {complete, "playerload Ann"}, 1, 1},
      {{"piloting", "piloting"},
       {},
       "piloting",
       {creation, "addskill piloting", "addskill piloting", "skillmenu"},
       {complete, "playerload Ann"},
       1,
       1},
      {{"piloting", "weapons"},
       {},
       "piloting",
       {creation, "addskill piloting", "addskill weapons", "skillmenu"},
       {second, "addskill weapons", "skillmenu"},
       1,
       0},
      {{"piloting", "weapons", "engineering"},
       {"skill weapons"},
       "piloting",
       {creation, "addskill piloting", "addskill engineering", "skillmenu"},
       {complete, "playerload Ann"},
       2,
       1},
      {{"piloting", "weapons"}, {"skill piloting"}, "piloting", {creation, "addskill weapons", "skillmenu"}, {}, 1, 0},
      {{"piloting"}, {"skill piloting"}, "piloting", {creation, complete, "playerload Ann"}, {}, 1, 1},
      {{"piloting", "weapons", "engineering"},
       {"skill piloting", "skill weapons"},
       "engineering",
       {creation, complete, "playerload Ann"},
       {},
       2,
       1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.skills) + " held " + testing::PrintToString(r.held));
    initworld();
    for (const std::string& name : r.skills) skills.append().name = name;
    file("accounts/bob.account", {"password pw", "player Ann"});
    std::vector<std::string> stored = {"finished 0", "area hulk"};
    stored.insert(stored.end(), r.held.begin(), r.held.end());
    file("players/Ann", stored);
    ships.append().name = "hulk";
    from(5001, "logacc accountbob,pw");
    recorder.take();
    from(5001, "setname Ann");
    std::vector<std::string> texts;
    for (const auto& [port, text] : sent()) texts.push_back(text);
    EXPECT_EQ(texts, r.onentry);
    from(5001, "selectskill " + r.choice);
    texts.clear();
    for (const auto& [port, text] : sent()) texts.push_back(text);
    EXPECT_EQ(texts, r.onchoice);
    ASSERT_GE(players.size(), 1);
    EXPECT_EQ(players.last().finished, r.finished);
    EXPECT_EQ(size_t(players.last().skills.size()), r.kept);
  }
}

// A sender over its limit of password checks is told so, whatever it asks and whatever its
// password; nothing is checked, created, changed or bound.
TEST_F(handlers, a_sender_over_its_limit_is_told_so) {
  file("accounts/bob.account", {"password right"});
  from(5002, "logacc accountbob,right");  // signed in while the workers are off
  ASSERT_EQ(accounts.size(), 1);
  const std::string limit = "status Too many attempts from your address. Please wait a moment and try again.";
  struct row {
    int port;
    std::string text;
    std::vector<std::pair<int, std::string>> replies;
  } rows[] = {
      {5001, "newacc accountcy,pw", {{5001, limit}}},
      {5001, "logacc accountbob,right", {{5001, limit}}},
      {5001, "logacc accountbob,wrong", {{5001, limit}}},
      {5001, "logacc accountnobody,pw", {{5001, limit}}},
      {5002, "changepwd other", {{5002, limit}, {5002, "playerlist"}}},
  };
  passwordpool pool(1, 4);
  addresslimiter limiter(0, 0, 16);  // no check is ever let through
  usepasswordworkers(&pool, &limiter);
  recorder.take();
  for (const row& r : rows) {
    from(r.port, r.text);
    EXPECT_EQ(sent(), r.replies) << r.text;
  }
  usepasswordworkers(nullptr, nullptr);
  EXPECT_FALSE(fileexists("accounts/cy.account"));
  EXPECT_EQ(accounts.size(), 1);
  std::vector<std::string> lines;
  ASSERT_TRUE(readlines("accounts/bob.account", lines));
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind("password $argon2id$", 0), 0u);
  from(5003, "logacc accountbob,right");
  EXPECT_EQ(accounts.size(), 2) << "the password stayed";
}

// The account screens wait for an answer and take silence for a server that has gone: a request
// the server cannot take now, and a message of the day that is not there, are said.
TEST_F(handlers, what_is_not_done_is_said_never_left_silent) {
  file("accounts/bob.account", {"password right"});
  from(5002, "logacc accountbob,right");  // signed in while the workers are off
  ASSERT_EQ(accounts.size(), 1);
  recorder.take();
  const std::string busy = "status The server is busy. Please try again in a moment.";
  {
    passwordpool full(1, 0);  // every worker taken
    addresslimiter limiter(100, 100, 16);
    usepasswordworkers(&full, &limiter);
    for (const std::string text : {"newacc accountcy,pw", "logacc accountbob,right"}) {
      from(5001, text);
      EXPECT_EQ(sent(), (std::vector<std::pair<int, std::string>>{{5001, busy}})) << text;
    }
    usepasswordworkers(nullptr, nullptr);
  }
  EXPECT_FALSE(fileexists("accounts/cy.account"));
  EXPECT_EQ(accounts.size(), 1);
  for (const std::vector<std::string>& motd : {std::vector<std::string>{}, {"Welcome aboard."}}) {
    std::filesystem::remove("motd.txt");
    if (!motd.empty()) file("motd.txt", motd);
    from(5002, "setname check message of the day");
    const std::string said = motd.empty() ? "status There is no message of the day." : "status Welcome aboard.";
    EXPECT_EQ(sent(), (std::vector<std::pair<int, std::string>>{{5002, said}}));
  }
}

TEST_F(handlers, ReadingOneAccountFileLeavesTheAccountTableAsItWas) {
  file("accounts/bob.account", {"password pw", "player Ann", "player Bo"});
  account& online = accounts.append();
  online.name = "cy";
  online.id = sender(5001);
  const account before = online;
  // The address is kept as well as a copy, so a record that was moved or replaced by an equal one
  // is noticed too.
  const account* where = &accounts[1];
  const account read = readaccountfile("bob");
  EXPECT_EQ(read.password, "pw");
  ASSERT_EQ(read.players.size(), 2);
  EXPECT_EQ(read.players[1], "Ann");
  EXPECT_EQ(read.players[2], "Bo");
  EXPECT_TRUE(read.name.empty());
  ASSERT_EQ(accounts.size(), 1);
  EXPECT_EQ(&accounts[1], where);
  EXPECT_EQ(accounts[1], before);
  // A refused name gives the same blank account as a default one.
  EXPECT_EQ(readaccountfile("../bob"), account{});
}

TEST_F(handlers, names_a_new_character_may_have) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Ann Lee", true},
      {"O'Neil Jr", true},
      {"", false},
      {".profile", false},
      {"a/b", false},
      {"a\\b", false},
      {"..", false},
      {"x..y", false},
      {"Moon.ship", false},
      {"Moon.shipyard", true},
      {"tab\there", false},
      {" Lee", false},
      {"Ann ", false},
      {" ", false},
      {"newplayer Bo", false},
      {"delete account", false},
      {"create a new player", false},
      {"check message of the day", false},
  };
  for (const auto& [name, usable] : cases) EXPECT_EQ(usablecharactername(name), usable) << '"' << name << '"';
}

}  // namespace
