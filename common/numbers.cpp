/*
 * Reads whole numbers leniently and writes floats as short decimal text. Each float is taken apart
 * into its bits and worked out in 64-bit integers, the digits being laid down from the end of a
 * buffer backwards; only finite values too large for that go through snprintf. floattext wraps
 * floatchars, and readlong cuts down what readinteger gives.
 */
#include "numbers.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

int64_t readinteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  unsigned base = 10;
  // The sign comes before the base mark: "-$1F" gives -31, while "$-1F" stops at the minus and
  // gives 0.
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
    // A decimal digit too large for base 2 ends the number: "%102" gives 2.
    if (digit >= base) break;
    value = value * base + digit;
  }
  if (negative) value = ~value + 1;
  return int64_t(value);
}

// Keeps the low half without clamping: 4294967297 gives 1 and 2147483648 gives -2147483648.
int32_t readlong(std::string_view text) { return int32_t(uint32_t(uint64_t(readinteger(text)))); }

namespace {

// Writes `digits` (at least one) from the end of a buffer backwards; returns the first.
char* putdigits(char* end, uint64_t n) {
  do {
    *--end = char('0' + n % 10);
    n /= 10;
  } while (n != 0);
  return end;
}

// The printf way, for the few values the exact integer arithmetic below cannot hold.
size_t printedfloat(float value, char* out) {
  char buffer[64];
  int length = std::snprintf(buffer, sizeof buffer, "%.10f", double(value));
  if (length <= 0 || size_t(length) >= sizeof buffer) {
    out[0] = '0';
    return 1;
  }
  std::string_view text(buffer, size_t(length));
  if (text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  if (text == "-0") text = "0";
  std::memcpy(out, text.data(), text.size());
  return text.size();
}

}  // namespace

size_t floatchars(float value, char* out) {
  static constexpr std::string_view infinite = "3402823466385288598117041834845169254400";
  if (std::isnan(value)) {
    out[0] = '0';
    return 1;
  }
  if (std::isinf(value)) {
    size_t n = 0;
    if (value < 0) out[n++] = '-';
    std::memcpy(out + n, infinite.data(), infinite.size());
    return n + infinite.size();
  }
  // The exact value is mantissa * 2^exponent; ten decimals of it are the fraction times
  // 10^10, rounded to nearest with ties to even (as printf rounds the exact binary value).
  uint32_t bits = std::bit_cast<uint32_t>(value);
  bool negative = (bits >> 31) != 0;
  uint32_t biased = (bits >> 23) & 0xff;
  uint64_t mantissa = bits & 0x7fffff;
  int exponent = -149;
  // A normal float has a hidden top bit, added here; a subnormal has none and keeps exponent -149.
  // So 12.5 becomes 13107200 * 2^-20.
  if (biased != 0) {
    mantissa |= 0x800000;
    exponent = int(biased) - 150;
  }
  // The mantissa is below 2^24, so a shift of up to 39 keeps whole below 2^63.
  if (exponent > 39) return printedfloat(value, out);
  uint64_t whole = 0, decimals = 0;
  constexpr uint64_t scale = 10000000000;  // 10^10
  if (exponent >= 0) {
    whole = mantissa << exponent;
  } else {
    int shift = -exponent;  // 1 to 149
    // Shifting a 64-bit value by 64 or more is undefined; from there on the mantissa is all
    // fraction.
    if (shift < 64) whole = mantissa >> shift;
    uint64_t fraction = shift < 64 ? mantissa & ((uint64_t(1) << shift) - 1) : mantissa;
    if (shift <= 58) {  // fraction * 10^10 < 2^58: exact in 64 bits
      uint64_t scaled = fraction * scale;
      decimals = scaled >> shift;
      uint64_t rest = scaled & ((uint64_t(1) << shift) - 1);
      uint64_t half = uint64_t(1) << (shift - 1);
      // For 0.1f the scaled fraction is about 1000000014.9, so the rest is over half and decimals
      // becomes 1000000015.
      if (rest > half || (rest == half && (decimals & 1) != 0)) ++decimals;
      if (decimals == scale) {
        decimals = 0;
        ++whole;
      }
    }  // else below half of 10^-10: no decimal
  }
  char buffer[48];
  char* end = buffer + sizeof buffer;
  char* start = end;
  bool fractional = decimals != 0;
  if (fractional) {
    // Counts the digits due after the point, so leading zeros lost in the integer can be put back:
    // 1.0625 has decimals 625000000, cut to 625 with places 4, then padded to "0625".
    int places = 10;
    while (decimals % 10 == 0) {
      decimals /= 10;
      --places;
    }
    char* first = putdigits(end, decimals);
    while (end - first < places) *--first = '0';
    start = first;
    *--start = '.';
  }
  start = putdigits(start, whole);
  // A negative value that rounds to zero, or -0.0 itself, is written "0" without a sign.
  if (negative && (whole != 0 || fractional)) *--start = '-';
  size_t length = size_t(end - start);
  std::memcpy(out, start, length);
  return length;
}

std::string floattext(float value) {
  char text[floattextmax];
  // floatchars writes no closing NUL, so the string is built from the length it returns.
  return std::string(text, floatchars(value, text));
}

std::string inttext(int64_t value) { return std::to_string(value); }
