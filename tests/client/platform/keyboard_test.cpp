// Typed characters over the scripted keyboard: the table, Shift and the repeat rule.
#include <gtest/gtest.h>

#include <string>

#include "fakeclock.h"
#include "fakekeys.h"
#include "keyboard.h"
#include "keycodes.h"
#include "keys.h"

namespace {

class typing : public ::testing::Test {
 protected:
  // One frame: the keyboard is examined, then the screen's tests run.
  void frame() { input.examine(); }
  // Taps `key` (with Shift held when asked) and types this frame's character.
  std::string type(int key, bool shift = false) {
    if (shift) keys.press(key_leftshift);
    if (key) keys.tap(key);
    frame();
    std::string c = typer.keyboardchar();
    if (shift) keys.release(key_leftshift);
    // A frame in between with nothing typed, so that the next same character is not a repeat.
    frame();
    between = typer.keyboardchar();
    return c;
  }
  fakekeys keys;
  keyinput input{keys};
  fakeclock clock;
  typist typer{input, clock};
  std::string between;
};

// clang-format off
TEST_F(typing, every_row_of_the_table_types_its_character) {
  // Many characters have two keys, such as 2 and 79 for "1". Neighbouring rows with the same text
  // pass only because type() puts an empty frame between them.
  struct row {
    int key;
    std::string text;
  } rows[] = {
      {11, "0"}, {82, "0"}, {2, "1"},  {79, "1"}, {3, "2"},  {80, "2"},  {4, "3"},  {81, "3"},
      {5, "4"},  {75, "4"}, {6, "5"},  {76, "5"}, {7, "6"},  {77, "6"},  {8, "7"},  {71, "7"},
      {9, "8"},  {72, "8"}, {10, "9"}, {73, "9"}, {12, "-"}, {13, "="},  {53, "/"}, {43, "\\"},
      {26, " "}, {39, ";"}, {40, "'"}, {52, "."}, {179, "."}, {51, ","},
      {16, "q"}, {17, "w"}, {18, "e"}, {19, "r"}, {20, "t"}, {21, "y"}, {22, "u"}, {23, "i"},
      {24, "o"}, {25, "p"}, {30, "a"}, {31, "s"}, {32, "d"}, {33, "f"}, {34, "g"}, {35, "h"},
      {36, "j"}, {37, "k"}, {38, "l"}, {44, "z"}, {45, "x"}, {46, "c"}, {47, "v"}, {48, "b"},
      {49, "n"}, {50, "m"}, {57, " "}, {14, std::string(1, backspacechar)},
      // Keys outside the table type nothing.
      {41, ""}, {83, ""}, {55, ""}, {74, ""}, {78, ""}, {181, ""}, {156, ""}, {200, ""},
  };
  for (const row& r : rows) EXPECT_EQ(type(r.key), r.text) << "key " << r.key;
}
// clang-format on

TEST_F(typing, the_right_bracket_is_taken_but_types_nothing) {
  // The search stops at the first pressed row. The right bracket's row comes before "a" and holds
  // no text, so the call returns nothing and "a" is not tested.
  keys.tap(27);
  keys.tap(30);  // "a" is further down the table: typed only in a later frame
  frame();
  EXPECT_EQ(typer.keyboardchar(), "");
  // The tap of "a" was over after its one reading, so the key has to be pressed again.
  keys.press(30);
  frame();
  EXPECT_EQ(typer.keyboardchar(), "a");
}

// Keypad digits shift like the digits of the top row, so 79 gives "!" as 2 does. Blank and
// backspace stay as they are.
TEST_F(typing, shift_maps_symbols_digits_keypad_digits_and_letters) {
  struct row {
    int key;
    std::string text;
  } rows[] = {
      {53, "?"}, {52, ">"}, {179, ">"}, {51, "<"}, {39, ":"}, {40, "\""}, {43, "|"},
      {2, "!"},  {3, "@"},  {4, "#"},   {5, "$"},  {6, "%"},  {7, "^"},   {8, "&"},
      {9, "*"},  {10, "("}, {11, ")"},  {12, "_"}, {13, "+"}, {79, "!"},  {82, ")"},
      {72, "*"}, {30, "A"}, {50, "M"},  {16, "Q"}, {57, " "}, {26, " "},  {14, std::string(1, backspacechar)},
  };
  for (const row& r : rows) EXPECT_EQ(type(r.key, true), r.text) << "key " << r.key;
  // Right Shift works the same.
  keys.press(key_rightshift);
  // Right Shift is still held from the line above, so the plain "d" comes out as a capital.
  keys.tap(32);
  frame();
  EXPECT_EQ(typer.keyboardchar(), "D");
}

TEST_F(typing, two_keys_in_one_frame_type_the_earlier_row_then_the_other_if_still_down) {
  // Order of pressing does not count: "1" wins by its place in the table. Since "a" was not tested
  // in that frame and is still held, it fires in the next.
  keys.press(30);  // a
  keys.press(2);   // 1: earlier in the table
  frame();
  EXPECT_EQ(typer.keyboardchar(), "1");
  frame();
  EXPECT_EQ(typer.keyboardchar(), "a");
}

TEST_F(typing, the_same_character_again_at_once_is_swallowed_ignoring_case) {
  // Each pair types one character by two different keys or shift states, with no empty frame
  // between. Case is ignored, so "a" then "A" counts as the same.
  struct pair {
    int first;
    bool shiftfirst;
    int second;
    bool shiftsecond;
  } pairs[] = {
      {30, false, 30, true},   // "a" then "A"
      {2, false, 79, false},   // "1" then keypad 1
      {26, false, 57, false},  // left bracket then space: both a blank
  };
  for (const pair& p : pairs) {
    SCOPED_TRACE(p.first);
    type(0);  // clears the last character
    if (p.shiftfirst) keys.press(key_leftshift);
    keys.tap(p.first);
    frame();
    // The first key must type something, or the empty result after the second would prove nothing.
    EXPECT_NE(typer.keyboardchar(), "");
    keys.release(key_leftshift);
    if (p.shiftsecond) keys.press(key_leftshift);
    keys.tap(p.second);
    frame();
    // The second key was a fresh press, so only the repeat rule can have silenced it.
    EXPECT_EQ(typer.keyboardchar(), "");
    keys.release(key_leftshift);
  }
}

// The rule applies to the empty string as well: a run of frames with nothing typed counts as a
// repeat. The first "" after "a" is a change, the second starts the timer, and after 900 ms each
// further call sleeps 80 ms.
TEST_F(typing, the_repeat_rule_waits_900_ms_then_sleeps_80_ms_a_call) {
  keys.tap(30);
  frame();
  EXPECT_EQ(typer.keyboardchar(), "a");
  frame();
  EXPECT_EQ(typer.keyboardchar(), "");  // "" differs from "a"
  EXPECT_EQ(typer.repeatflag(), 0);
  frame();
  EXPECT_EQ(typer.keyboardchar(), "");  // "" again: the repeat timer starts
  EXPECT_EQ(typer.repeatflag(), 1);
  clock.advance(899);
  // Taken as the base, so the checks below measure only the sleeps made after it.
  int64_t slept = clock.slept();
  frame();
  EXPECT_EQ(typer.keyboardchar(), "");
  EXPECT_EQ(clock.slept(), slept);  // not yet
  // This brings the total to exactly 900 ms, which is already enough.
  clock.advance(1);
  frame();
  EXPECT_EQ(typer.keyboardchar(), "");
  EXPECT_EQ(clock.slept(), slept + 80);  // from now on each call sleeps
  frame();
  typer.keyboardchar();
  EXPECT_EQ(clock.slept(), slept + 160);
  keys.tap(31);
  frame();
  EXPECT_EQ(typer.keyboardchar(), "s");  // a new character ends it
  // The new character is returned without a sleep, so the total stays at two sleeps of 80 ms.
  EXPECT_EQ(clock.slept(), slept + 160);
}

// Only single characters with a shifted partner change. The samples cover the empty text, a blank,
// symbols with no entry, a text of two letters and a letter that is already a capital.
TEST(shifted, texts_without_a_shifted_form_are_unchanged) {
  for (const std::string& s :
       {std::string(""), std::string(" "), std::string("["), std::string("`"), std::string("ab"), std::string("Z")})
    EXPECT_EQ(shifted(s), s);
}

}  // namespace
