// The connect procedure over the fake platform: the two prompts, "connecting" every 400 ms,
// the server's "connected", and the time-out after 61,000 ms of (fake) time.
#include <gtest/gtest.h>

#include <algorithm>

#include "basescreens.h"
#include "clientstart.h"
#include "connect.h"
#include "fakeclient.h"
#include "frame.h"
#include "keycodes.h"

namespace {

const std::string titletext = "zephrinia main menu. Select menu option.";
const std::string failuretext =
    "Their has been an error when attempting to connect to the zephrin server. Either their is something rong "
    "with your connection or the server is currently experiencing technical difficultys. Please try again "
    "layder. Returning to main menu.";

constexpr int key_b = 48, key_x = 45, key_2 = 3;

// Down and Enter in the title menu, then the address and the port, each ended by Enter.
int typeconnect(fakeclient& f, std::vector<int> host, std::vector<int> port) {
  std::vector<int> keys{key_down, key_enter};
  keys.insert(keys.end(), host.begin(), host.end());
  keys.push_back(key_enter);
  keys.insert(keys.end(), port.begin(), port.end());
  keys.push_back(key_enter);
  return f.tapkeys(keys);
}

int count(const std::vector<std::string>& v, const std::string& s) { return int(std::count(v.begin(), v.end(), s)); }

// Closes the window at the first keyboard reading after the title menu has been spoken twice.
void closeonsecondtitle(fakeclient& f) {
  f.keys().beforeread = [&f](fakekeys&, int) {
    if (count(f.said(), titletext) >= 2) f.window().closerequest = true;
  };
}

// The account menu's body for these tests: ends the program at once.
void endinaccountmenu(fakeclient& f, int* entries) {
  f.c.screens.runaccountmenu = [entries](clientstate& c) {
    ++*entries;
    endprogram(c, 0);
  };
}

}  // namespace

TEST(Connect, AsksForAddressAndPortAndSendsConnectingUntilConnected) {
  fakeclient f;
  std::vector<int64_t> sendtimes;
  f.net().peer = [&](fakenet& n, const std::string& sent) {
    if (sent != "connecting") return;
    sendtimes.push_back(f.clock().now());
    if (sendtimes.size() == 3) n.deliver("connected");
  };
  int entries = 0;
  endinaccountmenu(f, &entries);
  typeconnect(f, {key_a, key_b}, {key_1, key_2});
  EXPECT_EQ(clientstart(f.c), 0);

  EXPECT_EQ(entries, 1);
  EXPECT_EQ(f.net().host, "ab");
  EXPECT_EQ(f.net().port, 12);
  EXPECT_EQ(f.c.serverhost, "ab");
  EXPECT_EQ(f.c.serverport, 12);
  EXPECT_EQ(f.net().sent, (std::vector<std::string>{"connecting", "connecting", "connecting"}));
  for (size_t i = 1; i < sendtimes.size(); ++i) {
    // The first wait runs from the time noted before "Connecting to server. Please wait." was
    // spoken (1 ms before the first send); each later one from the send before it.
    EXPECT_GE(sendtimes[i] - sendtimes[i - 1], i == 1 ? 399 : 401);
    EXPECT_LE(sendtimes[i] - sendtimes[i - 1], 410);
  }
  auto said = f.said();
  auto after = std::find(said.begin(), said.end(), titletext);
  ASSERT_NE(after, said.end());
  EXPECT_EQ(std::vector<std::string>(after + 1, said.end()),
            (std::vector<std::string>{"connect to server", "Enter server ip address or domain.",
                                      "Enter port of server to connect too.", "Connecting to server. Please wait.",
                                      "connected"}));
}

TEST(Connect, GivesUpAfter61000msAndReturnsToTheTitleMenu) {
  fakeclient f;
  std::vector<int64_t> sendtimes;
  f.net().peer = [&](fakenet&, const std::string& sent) {
    if (sent == "connecting") sendtimes.push_back(f.clock().now());
  };
  int readingback = 0;
  int64_t backintitle = 0;
  int done = typeconnect(f, {key_a}, {key_1});
  f.keys().beforeread = [&](fakekeys&, int reading) {
    if (count(f.said(), titletext) >= 2) {
      if (backintitle == 0) {
        backintitle = f.clock().now();
        readingback = reading;
      }
      f.window().closerequest = true;
    }
  };
  EXPECT_EQ(clientstart(f.c), 0);

  ASSERT_GE(sendtimes.size(), 2u);
  int64_t start = sendtimes.front();
  for (size_t i = 1; i < sendtimes.size(); ++i) {
    // The first wait runs from the time noted before "Connecting to server. Please wait." was
    // spoken (1 ms before the first send); each later one from the send before it.
    EXPECT_GE(sendtimes[i] - sendtimes[i - 1], i == 1 ? 399 : 401);
    EXPECT_LE(sendtimes[i] - sendtimes[i - 1], 410);
  }
  EXPECT_LE(sendtimes.back() - start, 61000);
  // The failure comes just after 61,000 ms, and the title menu follows it.
  EXPECT_GT(backintitle - start, 61000 - 2);
  EXPECT_LT(backintitle - start, 61000 + 20);
  auto said = f.said();
  auto failure = std::find(said.begin(), said.end(), failuretext);
  ASSERT_NE(failure, said.end());
  ASSERT_NE(failure + 1, said.end());
  EXPECT_EQ(*(failure + 1), titletext);
  // The keyboard is not read while waiting (so Escape cannot end the wait): the reading after
  // the port's Enter is the title menu's.
  EXPECT_EQ(readingback, done - 1);
}

TEST(Connect, UnknownHostSendsNothingAndTimesOut) {
  fakeclient f;
  f.net().unknownhosts.insert("x");
  closeonsecondtitle(f);
  typeconnect(f, {key_x}, {key_1});
  EXPECT_EQ(clientstart(f.c), 0);
  EXPECT_TRUE(f.net().sent.empty());
  auto said = f.said();
  EXPECT_EQ(count(said, "Connecting to server. Please wait."), 1);
  EXPECT_EQ(count(said, failuretext), 1);
  EXPECT_FALSE(f.c.connection);
}

TEST(Connect, EscapeInTheAddressPromptReturnsToTheTitleMenu) {
  fakeclient f;
  closeonsecondtitle(f);
  f.tapkeys({key_down, key_enter, key_a, key_escape});
  EXPECT_EQ(clientstart(f.c), 0);
  auto said = f.said();
  auto canceled = std::find(said.begin(), said.end(), "canceled");
  ASSERT_NE(canceled, said.end());
  ASSERT_NE(canceled + 1, said.end());
  EXPECT_EQ(*(canceled + 1), titletext);
  EXPECT_EQ(f.net().opens, 0);
  // The menu music still plays when the title menu comes back: it is not started again.
  EXPECT_EQ(count(f.slots().calls, "loop 0"), 1);
}

TEST(Connect, EscapeInThePortPromptReturnsToTheTitleMenu) {
  fakeclient f;
  closeonsecondtitle(f);
  f.tapkeys({key_down, key_enter, key_a, key_enter, key_1, key_escape});
  EXPECT_EQ(clientstart(f.c), 0);
  EXPECT_EQ(count(f.said(), "canceled"), 1);
  EXPECT_EQ(f.net().opens, 0);
}

TEST(Connect, BackspaceSpeaksAndRemovesTheLastCharacterAndAPortThatIsNoNumberIsZero) {
  fakeclient f;
  int entries = 0;
  endinaccountmenu(f, &entries);
  f.net().peer = [](fakenet& n, const std::string&) { n.deliver("connected"); };
  typeconnect(f, {key_backspace, key_a, key_b, key_backspace}, {key_x});
  EXPECT_EQ(clientstart(f.c), 0);
  EXPECT_EQ(f.c.serverhost, "a");
  EXPECT_EQ(f.c.serverport, 0);
  EXPECT_EQ(count(f.said(), "b"), 1);
  EXPECT_EQ(count(f.said(), "a"), 0);  // typed characters are not spoken
}

TEST(Connect, EmptyFieldsAreAccepted) {
  fakeclient f;
  int entries = 0;
  endinaccountmenu(f, &entries);
  f.net().peer = [](fakenet& n, const std::string&) { n.deliver("connected"); };
  typeconnect(f, {}, {});
  EXPECT_EQ(clientstart(f.c), 0);
  EXPECT_EQ(f.net().host, "");
  EXPECT_EQ(f.net().port, 0);
  EXPECT_EQ(entries, 1);
}

// Each "connected" enters the account menu again, ending the one before: the stack does not
// grow.
TEST(Connect, RepeatedConnectedEntersTheAccountMenuAgainWithoutNesting) {
  fakeclient f;
  f.net().peer = [](fakenet& n, const std::string& sent) {
    if (sent == "connecting") {
      n.deliver("connected");
      n.deliver("connected");
    }
  };
  int entries = 0, depth = 0, deepest = 0;
  f.c.screens.runaccountmenu = [&](clientstate& c) {
    struct guard {
      int& d;
      ~guard() { --d; }
    } g{++depth};
    deepest = std::max(deepest, depth);
    if (++entries == 2) endprogram(c, 0);
    screenloop(c, framekind::full, [] { return true; });
  };
  typeconnect(f, {key_a}, {key_1});
  EXPECT_EQ(clientstart(f.c), 0);
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(count(f.said(), "connected"), 2);
}

// "disconnected" in a later screen returns to the title menu; a new connect opens a new
// connection.
TEST(Connect, DisconnectedReturnsToTheTitleMenuAndConnectingAgainWorks) {
  fakeclient f;
  int connects = 0;
  f.net().peer = [&](fakenet& n, const std::string& sent) {
    if (sent == "connecting") {
      ++connects;
      n.deliver("connected");
      if (connects == 1) n.deliver("disconnected");
    }
  };
  int entries = 0;
  f.c.screens.runaccountmenu = [&](clientstate& c) {
    if (++entries == 2) endprogram(c, 0);
    screenloop(c, framekind::full, [] { return true; });
  };
  // After the first "disconnected", the title menu again: Down, Enter and a second connect.
  int first = typeconnect(f, {key_a}, {key_1});
  f.keys().beforeread = [&, scheduled = false](fakekeys& k, int reading) mutable {
    if (!scheduled && count(f.said(), titletext) == 2) {
      scheduled = true;
      std::vector<int> again{key_down, key_enter, key_b, key_enter, key_2, key_enter};
      for (size_t i = 0; i < again.size(); ++i) k.taponread(reading + 1 + int(2 * i), again[i]);
    }
  };
  (void)first;
  EXPECT_EQ(clientstart(f.c), 0);
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(f.net().opens, 2);
  EXPECT_EQ(f.net().host, "b");
  EXPECT_EQ(f.net().port, 2);
}
