// The SDL keyboard: SDL's keys as set-one scan codes, and readings that keep a quick tap.
#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include "fakeclock.h"
#include "keyboard.h"
#include "keycodes.h"
#include "keys.h"
#include "sdlkeys.h"

namespace {

// clang-format off
TEST(scancodes, sdl_keys_map_to_their_set_one_codes_with_extended_keys_raised_by_128) {
  // The raised codes are a base code plus 128: keypad Enter is 28 + 128 = 156, right Control 29 +
  // 128 = 157, and Up is 72 + 128 = 200, sharing its base with keypad 8. The last two rows are
  // keys without a code, which give 0.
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
  // One value below SDL's range and the first one past it: both must give 0 rather than read
  // outside a table.
  EXPECT_EQ(scancodefromsdl(-1), 0);
  EXPECT_EQ(scancodefromsdl(SDL_NUM_SCANCODES), 0);
}
// clang-format on

TEST(scancodes, the_named_key_constants_are_the_game_codes) {
  // These constants index the keyboardstate that readkeys fills, so they have to agree with the
  // codes in the table above, such as 200 for Up.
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
  // Press and release both arrive before any reading. The press is latched, so the first reading
  // shows 1 and, with the key already up, the second shows 0.
  keys.keydown(SDL_SCANCODE_RETURN);
  keys.keyup(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(keys.readkeys(s));
  EXPECT_EQ(s[key_enter], 1);
  ASSERT_TRUE(keys.readkeys(s));
  EXPECT_EQ(s[key_enter], 0);
  keys.keydown(SDL_SCANCODE_DOWN);
  ASSERT_TRUE(keys.readkeys(s));
  // The second reading without a release tells a held key from a latched tap, which would have
  // dropped to 0 by now.
  ASSERT_TRUE(keys.readkeys(s));
  EXPECT_EQ(s[key_down], 1);  // held
  keys.setfocus(false);
  // Without focus the reading fails, but it still clears the caller's state, so a caller that goes
  // on using it sees no stuck key.
  EXPECT_FALSE(keys.readkeys(s));
  EXPECT_EQ(s[key_down], 0);
  // No keyup was sent for Down, so the 0 read after this can only come from the loss of focus.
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
  // This reading uses up the latch of Shift's own press. From here Shift counts as down only
  // because it is held, and alone it types nothing.
  input.examine();
  EXPECT_EQ(typing.keyboardchar(), "");
  keys.keydown(SDL_SCANCODE_PERIOD);
  keys.keyup(SDL_SCANCODE_PERIOD);
  // Shift is let go last but still before the reading. If only new presses were latched, the
  // reading would find "." without Shift and the wrong character would be typed.
  keys.keyup(SDL_SCANCODE_LSHIFT);
  input.examine();
  EXPECT_TRUE(input.keyheld(key_leftshift));
  EXPECT_EQ(typing.keyboardchar(), ">");
  input.examine();
  EXPECT_FALSE(input.keyheld(key_leftshift));  // the latch lasts one reading
}

}  // namespace
