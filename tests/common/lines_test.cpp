/*
 * Pins how text is cut into lines at LF, CR, CR LF or a zero byte, and joined again.
 */
#include <gtest/gtest.h>

#include "lines.h"

using lines = std::vector<std::string>;

TEST(Lines, EveryLineEnding) {
  // A final ending adds no empty line, and CR LF counts as one.
  struct {
    std::string text;
    lines expected;
  } cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {std::string("a\0b", 3), {"a", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"last", {"last"}},
      {"", {}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitlines(c.text), c.expected);
}

TEST(Lines, WrittenWithCrLf) { EXPECT_EQ(crlflines({"", "hull 5", "dest "}), "\r\nhull 5\r\ndest \r\n"); }
