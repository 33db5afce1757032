// The start-up and the title menu, run whole over the fake platform.
#include <gtest/gtest.h>

#include <algorithm>

#include "clientstart.h"
#include "fakeclient.h"
#include "keycodes.h"

namespace {

// Has to equal the spoken line to the letter, as it is both an expected value and the mark from
// which later speech is counted.
const std::string titletext = "zephrinia main menu. Select menu option.";

// Speech after the title's own line.
std::vector<std::string> afterTitle(const std::vector<std::string>& said) {
  // Cuts at the first time the title is spoken. The list is also empty if the title was not spoken
  // at all, and the check for end() keeps `it + 1` from stepping past the end.
  auto it = std::find(said.begin(), said.end(), titletext);
  return it == said.end() ? std::vector<std::string>{} : std::vector<std::string>(it + 1, said.end());
}

// Closes the window at the keyboard reading `n`.
void closeonreading(fakeclient& f, int n) {
  // The hook keeps a reference to `f`, so it must not outlive the client. It only raises the
  // request; the client ends when it next looks at the window. Readings count from 1.
  f.keys().beforeread = [&f, n](fakekeys&, int reading) {
    if (reading == n) f.window().closerequest = true;
  };
}

}  // namespace

TEST(StartUp, RunsItsStepsInOrderAndOpensTheTitleMenu) {
  fakeclient f;
  // The first reading comes after the start-up steps and the title line, so closing there lets all
  // of them happen and nothing more.
  closeonreading(f, 1);
  EXPECT_EQ(clientstart(f.c), 0);

  const auto& calls = f.fsl().calls;
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "init 0");
  EXPECT_EQ(calls[1], "sourcemanager 1000000000");
  EXPECT_TRUE(f.fsl().lasthandleof("sounds/pa.ogg") != 0);
  // Handles are given out as sounds load, so the expected calls are put together from the handles
  // found here.
  unsigned lift = f.fsl().lasthandleof("sounds/cargolift.ogg");
  unsigned probe = f.fsl().lasthandleof("sounds/probing.ogg");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "loop " + std::to_string(lift)), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "loop " + std::to_string(probe)), calls.end());
  // The probe is loaded last, after the lift and the bump.
  EXPECT_GT(std::find(calls.begin(), calls.end(), "load sounds/probing.ogg " + std::to_string(probe)),
            std::find(calls.begin(), calls.end(),
                      "load sounds/wallfx.ogg " + std::to_string(f.fsl().lasthandleof("sounds/wallfx.ogg"))));

  EXPECT_EQ(f.speech().loads, 1);
  EXPECT_EQ(f.window().title, "zephrinia");
  EXPECT_EQ(f.window().width, 100);
  EXPECT_EQ(f.window().height, 100);
  EXPECT_EQ(f.window().x, 100);
  EXPECT_EQ(f.window().y, 100);

  const auto& slotcalls = f.slots().calls;
  // Gives the place of a call's first appearance; comparing two such places compares their order.
  auto at = [&](const std::string& call) { return std::find(slotcalls.begin(), slotcalls.end(), call); };
  EXPECT_NE(at("load 0 sounds/menu.ogg stream"), slotcalls.end());
  EXPECT_NE(at("load 9000 sounds/getitem.ogg"), slotcalls.end());
  EXPECT_NE(at("load 20 sounds/engine.ogg"), slotcalls.end());
  // The title menu: every sound stopped, then the menu music looped.
  EXPECT_LT(at("stopall"), at("loop 0"));
  EXPECT_LT(at("load 0 sounds/menu.ogg stream"), at("loop 0"));
  EXPECT_EQ(f.said(), std::vector<std::string>{titletext});
}

TEST(StartUp, NetworkDownShowsTheMessageBoxAndEnds) {
  fakeclient f;
  // The network refuses to start. The client then has to report it in a message box, say nothing
  // and leave no window open.
  f.net().initresult = false;
  EXPECT_NE(clientstart(f.c), 0);
  ASSERT_EQ(f.window().boxes.size(), 1u);
  EXPECT_EQ(f.window().boxes[0].title, "error");
  EXPECT_EQ(f.window().boxes[0].text,
            "It would appear as if your internet connection is down. Please check your internet connection and "
            "try again. The program will not exit.");
  EXPECT_TRUE(f.said().empty());
  EXPECT_FALSE(f.window().open);
}

// No window means no keyboard: the client ends at once, rather than run a title menu that no
// key could ever reach.
TEST(StartUp, WithoutADisplayTheClientEndsBeforeAnyScreen) {
  fakeclient f;
  f.window().nodisplay = "DISPLAY is not set";
  EXPECT_EQ(clientstart(f.c), 1);
  EXPECT_TRUE(f.said().empty());
  // No reading at all shows that the title menu's loop was not entered.
  EXPECT_EQ(f.keys().readings(), 0);
  EXPECT_EQ(nodisplayline("DISPLAY is not set"),
            "zephrin: no display to open the game's window on (DISPLAY is not set); start the game from a desktop "
            "session");
}

struct titlecase {
  const char* name;
  std::vector<int> keys;
  std::vector<std::string> said;  // after the title line
  bool exits;                     // "exit" chosen (otherwise the window is closed after the keys)
};

class TitleMenu : public testing::TestWithParam<titlecase> {};

TEST_P(TitleMenu, SpeaksAndActs) {
  const titlecase& t = GetParam();
  fakeclient f;
  // Three keys are tapped at readings 1, 3 and 5, so `after` is 7 and the window closes at 9. That
  // leaves time for the last key to act, and a program that ends by "exit" stops before 9, which
  // is how the two endings are told apart below.
  int after = f.tapkeys(t.keys);
  closeonreading(f, after + 2);
  EXPECT_EQ(clientstart(f.c), 0);
  EXPECT_EQ(afterTitle(f.said()), t.said);
  if (t.exits) EXPECT_LT(f.keys().readings(), after + 2) << "the program ended before the window was closed";
  else EXPECT_GE(f.keys().readings(), after + 2);
  // No row chooses "connect to server", so the menu by itself must not open a connection or send
  // anything.
  EXPECT_TRUE(f.net().sent.empty());
  EXPECT_EQ(f.net().opens, 0);
}

// Nothing is selected at first: Down goes to the first item, Up to the last, and Enter does
// nothing. At either end a further key speaks the same item again and does not wrap round.
INSTANTIATE_TEST_SUITE_P(
    Keys, TitleMenu,
    testing::Values(
        titlecase{
            "DownWalksAndStopsAtExit", {key_down, key_down, key_down}, {"connect to server", "exit", "exit"}, false},
        titlecase{"UpFirstSelectsExit", {key_up}, {"exit"}, false},
        titlecase{"UpStopsAtTheFirstItem",
                  {key_up, key_up, key_up},
                  {"exit", "connect to server", "connect to server"},
                  false},
        titlecase{"EnterFirstDoesNothing", {key_enter}, {}, false},
        titlecase{"EscapeDoesNothing", {key_escape, key_down}, {"connect to server"}, false},
        titlecase{"ExitEndsTheProgram", {key_down, key_down, key_enter}, {"connect to server", "exit"}, true},
        titlecase{"UpThenEnterEndsTheProgram", {key_up, key_enter}, {"exit"}, true}),
    [](const testing::TestParamInfo<titlecase>& i) { return std::string(i.param.name); });

// Slot 1 is the cursor's sound and slot 2 the choice's.
TEST(TitleMenuSounds, CursorKeysPlayMoveAndEnterPlaysSelect) {
  fakeclient f;
  f.tapkeys({key_down, key_down, key_enter});
  // The keys end on "exit" and Enter, so the client returns by itself and no closing of the window
  // is scripted.
  clientstart(f.c);
  std::vector<std::string> plays;
  for (const auto& call : f.slots().calls)
    if (call.rfind("play ", 0) == 0) plays.push_back(call);
  // The filter leaves out loads and the looped menu music, so what remains is one sound for each
  // of the three keys.
  EXPECT_EQ(plays, (std::vector<std::string>{"play 1", "play 1", "play 2"}));
}
