/*
 * Converts between text and numbers without reporting errors: text with no digits reads as 0, and
 * not-a-number is written as 0.
 */
#include "numbers.h"

#include <cmath>
#include <cstdio>

int64_t readinteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  unsigned base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  uint64_t value = 0;  // unsigned so that long inputs wrap instead of overflowing
  for (; i < text.size(); ++i) {
    char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') digit = unsigned(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') digit = unsigned(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') digit = unsigned(c - 'A' + 10);
    else break;
    // Only binary can meet a digit too large here: %102 stops at the 2 and gives 2.
    if (digit >= base) break;
    value = value * base + digit;
  }
  // Two's complement negation done unsigned, so it is defined for every value; -$1F gives -31.
  if (negative) value = ~value + 1;
  return int64_t(value);
}

// 3000000000 comes out as -1294967296, and 4294967297 as 1.
int32_t readlong(std::string_view text) { return int32_t(uint32_t(uint64_t(readinteger(text)))); }

std::string floattext(float value) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value))
    return value > 0 ? "3402823466385288598117041834845169254400" : "-3402823466385288598117041834845169254400";
  // A float widens to double exactly, and %.10f rounds its exact binary value.
  char buffer[64];
  // The largest finite float has 39 digits before the point; sign, point and ten decimals make 51
  // characters, which fit.
  int length = std::snprintf(buffer, sizeof buffer, "%.10f", double(value));
  if (length <= 0 || size_t(length) >= sizeof buffer) return "0";
  std::string_view text(buffer, size_t(length));
  if (text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  // A tiny negative such as -0.00000000001 rounds to -0.0000000000, which the trimming cuts to -0.
  if (text == "-0") return "0";
  return std::string(text);
}

std::string inttext(int64_t value) { return std::to_string(value); }
