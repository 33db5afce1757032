/*
 * Pins lenient number reading, which skips leading blanks, takes a sign and a $ or % prefix and
 * stops at the first character that does not fit, and the text form of floats.
 */
#include <gtest/gtest.h>

#include "numbers.h"

TEST(Numbers, LenientReading) {
  struct {
    const char* text;
    int64_t value;
  } cases[] = {
      {"12", 12},
      {"  \t-42abc", -42},
      {"+7", 7},
      {"12.9", 12},
      {"-3.5", -3},
      {"abc", 0},
      {"", 0},
      {"$1F", 31},
      {"$ff", 255},
      {"%101", 5},
      {"%102", 2},
      {"-$10", -16},
      {" 5 6", 5},
      {"- 5", 0},
      {"$", 0},
      {"0x10", 0},
      {"9223372036854775807", INT64_MAX},
      // more digits than 64 bits hold wrap instead of overflowing
      {"18446744073709551617", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(readinteger(c.text), c.value) << c.text;
}

TEST(Numbers, LongKeepsLowBits) {
  EXPECT_EQ(readlong("4294967297"), 1);
  // 2147483648 is 2^31, so just the sign bit of the low 32 is set.
  EXPECT_EQ(readlong("2147483648"), INT32_MIN);
  EXPECT_EQ(readlong("-1"), -1);
}

TEST(Numbers, FloatText) {
  struct {
    float value;
    const char* text;
  } cases[] = {
      {5000.0f, "5000"}, {12.5f, "12.5"}, {0.1f, "0.1000000015"}, {-3.5f, "-3.5"},
      {0.0f, "0"},       {-0.0f, "0"},    {100.0f, "100"},        {1e-11f, "0"},
  };
  // Negative zero and tiny values print as plain 0.
  for (const auto& c : cases) EXPECT_EQ(floattext(c.value), c.text) << c.value;
}
