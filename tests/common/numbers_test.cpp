#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "numbers.h"

namespace {

// The float form as printf makes it: the exact value to ten decimals, zeros and a bare point
// cut, "-0" as "0".
std::string printedform(float value) {
  char buffer[80];
  int n = std::snprintf(buffer, sizeof buffer, "%.10f", double(value));
  std::string_view text(buffer, size_t(n));
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  return text == "-0" ? "0" : std::string(text);
}

}  // namespace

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

// Every finite float the sweep meets, and the values whose eleventh decimal is an exact 5 (ties
// go to the even digit), carries into the whole part, the smallest and largest, are written
// as printf writes them.
TEST(Numbers, FloatTextIsPrintfsExactRounding) {
  std::vector<float> values{0.00048828125f, 0.00146484375f, -0.00048828125f, 0.99999999999f, 9.99999999995f,
                            1.5e-10f,       5e-11f,         -5e-11f,         1e-45f,         -1e-45f,
                            16777215.5f,    8388607.5f,     1.1754944e-38f,  3.4028235e38f,  -3.4028235e38f,
                            1.0995116e12f,  1.0995117e12f,  9.223372e18f,    2.4178516e24f};
  for (uint64_t bits = 0; bits <= 0xffffffffu; bits += 65521) values.push_back(std::bit_cast<float>(uint32_t(bits)));
  for (int e = -40; e <= -1; ++e)
    for (uint32_t m : {1u, 3u, 5u, 0xffffffu}) values.push_back(std::ldexp(float(m), e));
  for (float v : values) {
    if (!std::isfinite(v)) continue;
    char out[floattextmax];
    std::string_view text(out, floatchars(v, out));
    EXPECT_EQ(text, printedform(v)) << std::hexfloat << v;
    EXPECT_EQ(floattext(v), text);
  }
  EXPECT_EQ(floattext(INFINITY), "3402823466385288598117041834845169254400");
  EXPECT_EQ(floattext(-INFINITY), "-3402823466385288598117041834845169254400");
  EXPECT_EQ(floattext(NAN), "0");
}
