// Key tests over the scripted keyboard: presses, taps, releases and failed readings.
#include <gtest/gtest.h>

#include "fakekeys.h"
#include "keycodes.h"
#include "keys.h"

namespace {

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

}  // namespace
