// Screens that nest and base screens that end the screens beneath them.
#include <gtest/gtest.h>

#include <algorithm>

#include "basescreens.h"
#include "connection.h"
#include "downloads.h"
#include "fakeclient.h"
#include "frame.h"

namespace {

const std::string titletext = "zephrinia main menu. Select menu option.";

// A screen body that counts how deep the stack is while it runs frames.
struct depthcounter {
  int depth = 0;
  int deepest = 0;
  // Raises the depth for one scope and lowers it on every way out, unwinding included, so the
  // count stays right when a screen is cut short. The new level is counted before it is compared
  // with the deepest.
  struct guard {
    depthcounter& d;
    explicit guard(depthcounter& dc) : d(dc) { d.deepest = std::max(d.deepest, ++d.depth); }
    ~guard() { --d.depth; }
  };
};

void connect(fakeclient& f) {
  f.makekeyboard();
  ASSERT_TRUE(openconnection(f.c, "host", 1234));
}

int count(const std::vector<std::string>& v, const std::string& s) { return int(std::count(v.begin(), v.end(), s)); }

}  // namespace

// The base screen's frames dispatch: a status, the server's ping and its "disconnected",
// which enters the title menu.
TEST(BaseScreens, ABaseScreensFramesDispatchTheServersMessages) {
  fakeclient f;
  connect(f);
  for (const char* m : {"status one", "ping", "disconnected"}) f.net().deliver(m);
  f.keys().beforeread = [&f](fakekeys&, int) {
    if (count(f.said(), titletext) == 1) f.window().closerequest = true;
  };
  EXPECT_EQ(runbasescreens(f.c, basescreen::accountmenu), 0);
  EXPECT_EQ(f.said(), (std::vector<std::string>{"one", titletext}));
  EXPECT_EQ(f.net().sent, std::vector<std::string>{"ping"});
  EXPECT_EQ(f.screens, std::vector<std::string>{"base accountmenu"});
}

// The account menu opens a menu, which opens a prompt; "accountmenu" arriving in the prompt's
// frame ends both and the account menu beneath them, and starts the account menu afresh.
TEST(BaseScreens, EnteringABaseScreenEndsEveryScreenBeneathIt) {
  fakeclient f;
  connect(f);
  depthcounter d;
  int accountentries = 0;
  bool menureturned = false, promptreturned = false;
  // The step always returns true, so the loop does not end by itself: only leaving for another
  // base screen or ending the program gets out of it.
  auto frames = [](clientstate& c) { screenloop(c, framekind::full, [] { return true; }); };
  f.c.screens.runaccountmenu = [&](clientstate& c) {
    depthcounter::guard g(d);
    // The first entry stays in its frames; the second, brought about by the "accountmenu" message,
    // ends the program so that the test can finish.
    if (++accountentries == 2) endprogram(c, 0);
    frames(c);
  };
  f.c.screens.lists["runcopymenu"] = [&](clientstate& c, const std::string&) {
    depthcounter::guard g(d);
    frames(c);
    menureturned = true;
  };
  f.c.screens.asklineinput = [&](clientstate& c, const std::string&) {
    depthcounter::guard g(d);
    frames(c);
    promptreturned = true;
  };
  // Each message is meant for the screen the one before it opened: the account menu takes
  // "copymenu", the copy menu takes "edit changepwd" and the prompt takes "accountmenu".
  for (const char* m : {"copymenu", "edit changepwd", "accountmenu"}) f.net().deliver(m);
  EXPECT_EQ(runbasescreens(f.c, basescreen::accountmenu), 0);
  EXPECT_EQ(accountentries, 2);
  // Account menu, copy menu and prompt make 3. A fresh account menu started on top of them,
  // instead of after they ended, would make 4.
  EXPECT_EQ(d.deepest, 3);
  EXPECT_EQ(d.depth, 0);
  // Both flags are set after the frame loops, so false shows that neither body ran on past its
  // loop.
  EXPECT_FALSE(menureturned);
  EXPECT_FALSE(promptreturned);
}

// A screen that closes returns to the frame of the one beneath, which carries on.
TEST(BaseScreens, AClosedScreenReturnsToTheScreenBeneath) {
  fakeclient f;
  connect(f);
  std::vector<std::string> order;
  f.c.screens.runaccountmenu = [&](clientstate& c) {
    screenloop(c, framekind::full, [&] {
      // The log stays empty until "status back" is dispatched; after that, the next step run in
      // this loop ends the program.
      if (!f.c.statuslog.empty()) {
        order.push_back("account menu goes on");
        endprogram(c, 0);
      }
      return true;
    });
  };
  f.c.screens.lists["runviewmenu"] = [&](clientstate& c, const std::string&) {
    order.push_back("view menu");
    int frames = 0;
    // The step gives true, true, false, so this screen closes by itself on its third frame.
    screenloop(c, framekind::full, [&] { return ++frames < 3; });
    order.push_back("view menu closed");
  };
  for (const char* m : {"viewmenu", "status back"}) f.net().deliver(m);
  EXPECT_EQ(runbasescreens(f.c, basescreen::accountmenu), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"view menu", "view menu closed", "account menu goes on"}));
}

// Closing the window in a nested screen ends the program with code 0 and sends nothing.
TEST(BaseScreens, ClosingTheWindowEndsTheProgramAndSendsNothing) {
  fakeclient f(0);
  connect(f);
  f.c.screens.runaccountmenu = [](clientstate& c) { screenloop(c, framekind::full, [] { return true; }); };
  f.c.screens.lists["runtargetmenu"] = [&f](clientstate& c, const std::string&) {
    // Requested before the nested loop starts, so the close is met by this screen's frames and has
    // to pass through the account menu beneath.
    f.window().closerequest = true;
    screenloop(c, framekind::full, [] { return true; });
  };
  f.net().deliver("targetmenu");
  EXPECT_EQ(runbasescreens(f.c, basescreen::accountmenu), 0);
  EXPECT_TRUE(f.net().sent.empty());
}

// In the game the server pings every 15 s: one not heard from for 45 s is gone. The client
// says so, closes the connection and enters the title menu. Before the game nothing is watched.
TEST(BaseScreens, InTheGameAServerSilentFor45sIsLostAndTheTitleMenuComes) {
  for (basescreen base : {basescreen::game, basescreen::accountmenu}) {
    SCOPED_TRACE(basescreenname(base));
    fakeclient f;
    connect(f);
    auto frames = [](clientstate& c) { screenloop(c, framekind::full, [] { return true; }); };
    f.c.screens.rungame = frames;
    f.c.screens.runaccountmenu = frames;
    const int64_t pingat = 30000, watched = 120000;
    int64_t lostat = -1;
    f.keys().beforeread = [&](fakekeys&, int) {
      if (f.clock().now() >= pingat && f.net().sent.empty()) f.net().deliver("ping");
      if (lostat < 0 && count(f.said(), connectionlosttext) == 1) lostat = f.clock().now();
      if (count(f.said(), titletext) == 1 || f.clock().now() > watched) f.window().closerequest = true;
    };
    EXPECT_EQ(runbasescreens(f.c, base), 0);
    EXPECT_EQ(f.net().sent, std::vector<std::string>{"ping"});
    if (base == basescreen::game) {
      EXPECT_EQ(f.said(), (std::vector<std::string>{connectionlosttext, titletext}));
      EXPECT_GT(lostat, pingat + serversilencelimit);
      EXPECT_LT(lostat, pingat + serversilencelimit + 100);
      EXPECT_FALSE(f.c.connection);
    } else {
      EXPECT_TRUE(f.said().empty());
      EXPECT_TRUE(f.c.connection);
    }
  }
}

// The nodispatch start reads the keyboard and leaves the message waiting; the nokeyboard start
// then dispatches it while the reading count stays at 1.
TEST(Frames, SkipTheDispatcherOrTheKeyboardByKind) {
  fakeclient f;
  connect(f);
  f.net().deliver("status a");
  framestart(f.c, framekind::nodispatch);
  EXPECT_EQ(f.keys().readings(), 1);
  EXPECT_TRUE(f.said().empty());
  framestart(f.c, framekind::nokeyboard);
  EXPECT_EQ(f.keys().readings(), 1);
  EXPECT_EQ(f.said(), std::vector<std::string>{"a"});
  int64_t before = f.clock().now();
  frameend(f.c);
  EXPECT_EQ(f.clock().now() - before, 5);
  // Two frame starts of different kinds give two rounds of window events, so neither kind skips
  // them.
  EXPECT_EQ(f.window().events, 2);
}

struct encodecase {
  std::string text, encoded;
};

class PercentEncode : public testing::TestWithParam<encodecase> {};

TEST_P(PercentEncode, EscapesAllButTheAddressCharacters) {
  EXPECT_EQ(percentencode(GetParam().text), GetParam().encoded);
}

// Colon and slash stay as they are, so an address with port and path can be encoded in one go,
// while a percent sign is itself escaped. The last case covers a byte above 127, which must not be
// taken as negative, and one below 16, which needs its leading zero.
INSTANTIATE_TEST_SUITE_P(Texts, PercentEncode,
                         testing::Values(encodecase{"host/web/Ann Lee", "host/web/Ann%20Lee"},
                                         encodecase{"a-b_c.d~e:80/f", "a-b_c.d~e:80/f"},
                                         encodecase{"100%?#&+", "100%25%3F%23%26%2B"},
                                         encodecase{"\xfc\x01", "%FC%01"}));

TEST(ServerFiles, AreFetchedFromTheServersWebFolder) {
  fakeclient f;
  f.c.serverhost = "10.0.0.2";
  f.c.serverdir = "maps dir";
  // Folder and file name are both encoded: each space becomes %20.
  EXPECT_EQ(serverfileurl(f.c, "new haven.ship"), "http://10.0.0.2/maps%20dir/new%20haven.ship");
  // A name that climbs out of the folder and an empty name are both refused before a request is
  // made, as the empty request list shows.
  EXPECT_FALSE(fetchserverfile(f.c, "../passwd"));
  EXPECT_FALSE(fetchserverfile(f.c, ""));
  EXPECT_TRUE(f.http().requests.empty());
}
