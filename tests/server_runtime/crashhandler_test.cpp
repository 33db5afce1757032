// The crash log entry's form.
#include <gtest/gtest.h>

#include <string>

#include "crashhandler.h"

TEST(crashhandler, entryisanemptylinethentheerrorline) {
  struct entrycase {
    int32_t line;
    int code;
    std::string text;
  };
  // The rows cover zero, a negative line and the largest 32-bit line number, which gives the
  // longest text here.
  const entrycase cases[] = {
      {120, 11, "\r\nError on line 120, with an error code of 11\r\n"},
      {0, 8, "\r\nError on line 0, with an error code of 8\r\n"},
      {-7, 6, "\r\nError on line -7, with an error code of 6\r\n"},
      {2147483647, 4, "\r\nError on line 2147483647, with an error code of 4\r\n"},
  };
  for (const auto& c : cases) {
    char out[128];
    int length = errorentry(out, c.line, c.code);
    // Built from the returned length, so the check covers both the count and the characters,
    // without relying on a terminating null.
    EXPECT_EQ(std::string(out, size_t(length)), c.text);
  }
}
