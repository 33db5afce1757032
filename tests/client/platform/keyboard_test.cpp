// Key tests and typed characters over the scripted keyboard.
#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include <string>
#include <vector>

#include "fakeclock.h"
#include "fakekeys.h"
#include "keyboard.h"
#include "keycodes.h"
#include "keys.h"
#include "sdlkeys.h"

namespace {

// clang-format off
TEST(scancodes, sdl_keys_map_to_their_set_one_codes_with_extended_keys_raised_by_128) {
  struct row {
    SDL_Scancode sdl;
    int code;
  } rows[] = {
      {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_1, 2},          {SDL_SCANCODE_0, 11},
      {SDL_SCANCODE_MINUS, 12},     {SDL_SCANCODE_EQUALS, 13},    {SDL_SCANCODE_BACKSPACE, 14},
      {SDL_SCANCODE_TAB, 15},       {SDL_SCANCODE_Q, 16},         {SDL_SCANCODE_P, 25},
      {SDL_SCANCODE_LEFTBRACKET, 26}, {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28},
      {SDL_SCANCODE_LCTRL, 29},     {SDL_SCANCODE_A, 30},         {SDL_SCANCODE_L, 38},
      {SDL_SCANCODE_SEMICOLON, 39}, {SDL_SCANCODE_APOSTROPHE, 40}, {SDL_SCANCODE_GRAVE, 41},
      {SDL_SCANCODE_LSHIFT, 42},    {SDL_SCANCODE_BACKSLASH, 43}, {SDL_SCANCODE_Z, 44},
      {SDL_SCANCODE_M, 50},         {SDL_SCANCODE_COMMA, 51},     {SDL_SCANCODE_PERIOD, 52},
      {SDL_SCANCODE_SLASH, 53},     {SDL_SCANCODE_RSHIFT, 54},    {SDL_SCANCODE_SPACE, 57},
      {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_F10, 68},       {SDL_SCANCODE_KP_7, 71},
      {SDL_SCANCODE_KP_8, 72},      {SDL_SCANCODE_KP_9, 73},      {SDL_SCANCODE_KP_4, 75},
      {SDL_SCANCODE_KP_5, 76},      {SDL_SCANCODE_KP_6, 77},      {SDL_SCANCODE_KP_1, 79},
      {SDL_SCANCODE_KP_2, 80},      {SDL_SCANCODE_KP_3, 81},      {SDL_SCANCODE_KP_0, 82},
      {SDL_SCANCODE_KP_PERIOD, 83}, {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},
      {SDL_SCANCODE_KP_COMMA, 179}, {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_RALT, 184},
      {SDL_SCANCODE_HOME, 199},     {SDL_SCANCODE_UP, 200},       {SDL_SCANCODE_PAGEUP, 201},
      {SDL_SCANCODE_LEFT, 203},     {SDL_SCANCODE_RIGHT, 205},    {SDL_SCANCODE_END, 207},
      {SDL_SCANCODE_DOWN, 208},     {SDL_SCANCODE_PAGEDOWN, 209}, {SDL_SCANCODE_INSERT, 210},
      {SDL_SCANCODE_DELETE, 211},   {SDL_SCANCODE_UNKNOWN, 0},    {SDL_SCANCODE_F13, 0},
  };
  for (const row& r : rows) EXPECT_EQ(scancodefromsdl(r.sdl), r.code) << "sdl scancode " << int(r.sdl);
  EXPECT_EQ(scancodefromsdl(-1), 0);
  EXPECT_EQ(scancodefromsdl(SDL_NUM_SCANCODES), 0);
}
// clang-format on

TEST(scancodes, the_named_key_constants_are_the_game_codes) {
  EXPECT_EQ(key_escape, 1);
  EXPECT_EQ(key_backspace, 14);
  EXPECT_EQ(key_tab, 15);
  EXPECT_EQ(key_enter, 28);
  EXPECT_EQ(key_leftcontrol, 29);
  EXPECT_EQ(key_rightcontrol, 157);
  EXPECT_EQ(key_leftshift, 42);
  EXPECT_EQ(key_rightshift, 54);
  EXPECT_EQ(key_up, 200);
  EXPECT_EQ(key_down, 208);
  EXPECT_EQ(key_left, 203);
  EXPECT_EQ(key_right, 205);
}

TEST(sdlkeys, a_key_let_go_before_the_reading_still_reads_down_once) {
  sdlkeys keys;
  keyboardstate s{};
  keys.keydown(SDL_SCANCODE_RETURN);
  keys.keyup(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(keys.readkeys(s));
  EXPECT_EQ(s[key_enter], 1);
  ASSERT_TRUE(keys.readkeys(s));
  EXPECT_EQ(s[key_enter], 0);
  keys.keydown(SDL_SCANCODE_DOWN);
  ASSERT_TRUE(keys.readkeys(s));
  ASSERT_TRUE(keys.readkeys(s));
  EXPECT_EQ(s[key_down], 1);  // held
  keys.setfocus(false);
  EXPECT_FALSE(keys.readkeys(s));
  EXPECT_EQ(s[key_down], 0);
  keys.setfocus(true);
  ASSERT_TRUE(keys.readkeys(s));
  EXPECT_EQ(s[key_down], 0);  // the focus loss let every key go
}

// Shift held from an earlier reading, then "." pressed and both let go before the next one:
// the reading has Shift down with the key, so ">" is typed.
TEST(sdlkeys, AShiftChordBetweenTwoReadingsReadsShifted) {
  sdlkeys keys;
  fakeclock clock;
  keyinput input{keys};
  typist typing{input, clock};
  keys.keydown(SDL_SCANCODE_LSHIFT);
  input.examine();
  EXPECT_EQ(typing.keyboardchar(), "");
  keys.keydown(SDL_SCANCODE_PERIOD);
  keys.keyup(SDL_SCANCODE_PERIOD);
  keys.keyup(SDL_SCANCODE_LSHIFT);
  input.examine();
  EXPECT_TRUE(input.keyheld(key_leftshift));
  EXPECT_EQ(typing.keyboardchar(), ">");
  input.examine();
  EXPECT_FALSE(input.keyheld(key_leftshift));  // the latch lasts one reading
}

class keytests : public ::testing::Test {
 protected:
  // One frame: the keyboard is examined, then the screen's tests run.
  void frame() { input.examine(); }
  fakekeys keys;
  keyinput input{keys};
};

TEST_F(keytests, a_press_is_reported_once_and_rearmed_by_the_release) {
  keys.press(key_down);
  frame();
  EXPECT_EQ(input.keypressed(key_down), 1);
  EXPECT_EQ(input.keypressed(key_down), 0);
  EXPECT_TRUE(input.keyheld(key_down));
  frame();
  EXPECT_EQ(input.keypressed(key_down), 0);  // still held
  keys.release(key_down);
  frame();
  EXPECT_EQ(input.keypressed(key_down), 0);
  EXPECT_FALSE(input.keyheld(key_down));
  keys.press(key_down);
  frame();
  EXPECT_EQ(input.keypressed(key_down), 1);
}

TEST_F(keytests, a_quick_tap_between_two_frames_is_not_lost) {
  keys.tap(key_enter);
  frame();
  EXPECT_EQ(input.keypressed(key_enter), 1);
  frame();
  EXPECT_EQ(input.keypressed(key_enter), 0);
  keys.tap(key_enter);  // tapped again: a new press
  frame();
  EXPECT_EQ(input.keypressed(key_enter), 1);
}

TEST_F(keytests, a_release_in_a_screen_that_does_not_test_the_key_is_noticed_by_the_next_test) {
  keys.press(key_escape);
  frame();
  EXPECT_EQ(input.keypressed(key_escape), 1);
  // Another screen runs; it never tests Escape. The key is let go meanwhile.
  keys.release(key_escape);
  frame();
  frame();
  // Back in a screen that tests it: the release re-arms the key, and reports nothing.
  EXPECT_EQ(input.keypressed(key_escape), 0);
  keys.press(key_escape);
  frame();
  EXPECT_EQ(input.keypressed(key_escape), 1);
}

TEST_F(keytests, a_held_key_that_was_never_tested_fires_at_its_first_test) {
  keys.press(key_left);
  frame();
  frame();
  EXPECT_EQ(input.keypressed(key_left), 1);
}

TEST_F(keytests, a_failed_reading_lets_every_key_read_up_until_the_keyboard_is_back) {
  keys.press(key_up);
  keys.fail(1);
  frame();
  EXPECT_FALSE(input.readable());
  EXPECT_EQ(input.keypressed(key_up), 0);
  EXPECT_FALSE(input.keyheld(key_up));
  frame();
  EXPECT_TRUE(input.readable());
  EXPECT_EQ(input.keypressed(key_up), 1);
}

TEST_F(keytests, codes_outside_the_keyboard_are_never_pressed) {
  for (int k : {-1, 256, 1000}) {
    EXPECT_EQ(input.keypressed(k), 0);
    EXPECT_FALSE(input.keyheld(k));
  }
}

TEST_F(keytests, scripted_taps_land_on_their_reading) {
  keys.taponread(2, key_tab);
  frame();
  EXPECT_EQ(input.keypressed(key_tab), 0);
  frame();
  EXPECT_EQ(input.keypressed(key_tab), 1);
  EXPECT_EQ(keys.readings(), 2);
}

class typing : public keytests {
 protected:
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
  fakeclock clock;
  typist typer{input, clock};
  std::string between;
};

// clang-format off
TEST_F(typing, every_row_of_the_table_types_its_character) {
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
  keys.tap(27);
  keys.tap(30);  // "a" is further down the table: typed only in a later frame
  frame();
  EXPECT_EQ(typer.keyboardchar(), "");
  keys.press(30);
  frame();
  EXPECT_EQ(typer.keyboardchar(), "a");
}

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
  keys.tap(32);
  frame();
  EXPECT_EQ(typer.keyboardchar(), "D");
}

TEST_F(typing, two_keys_in_one_frame_type_the_earlier_row_then_the_other_if_still_down) {
  keys.press(30);  // a
  keys.press(2);   // 1: earlier in the table
  frame();
  EXPECT_EQ(typer.keyboardchar(), "1");
  frame();
  EXPECT_EQ(typer.keyboardchar(), "a");
}

TEST_F(typing, the_same_character_again_at_once_is_swallowed_ignoring_case) {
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
    EXPECT_NE(typer.keyboardchar(), "");
    keys.release(key_leftshift);
    if (p.shiftsecond) keys.press(key_leftshift);
    keys.tap(p.second);
    frame();
    EXPECT_EQ(typer.keyboardchar(), "");
    keys.release(key_leftshift);
  }
}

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
  int64_t slept = clock.slept();
  frame();
  EXPECT_EQ(typer.keyboardchar(), "");
  EXPECT_EQ(clock.slept(), slept);  // not yet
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
  EXPECT_EQ(clock.slept(), slept + 160);
}

TEST(shifted, texts_without_a_shifted_form_are_unchanged) {
  for (const std::string& s :
       {std::string(""), std::string(" "), std::string("["), std::string("`"), std::string("ab"), std::string("Z")})
    EXPECT_EQ(shifted(s), s);
}

}  // namespace
