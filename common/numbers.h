// Number and float text forms shared by the server's world files and the client's maps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Lenient whole-number reading: leading blanks and tabs, an optional sign, decimal digits,
// or "$" hexadecimal / "%" binary in place of the first digit; stops at the first other
// character; no digits give 0. The value is 64 bits and wraps instead of overflowing.
int64_t readinteger(std::string_view text);

// The same reading kept in a 32-bit field: the low 32 bits of the 64-bit value.
int32_t readlong(std::string_view text);

// A float written as text: up to ten decimals of the float's exact value, trailing zeros
// and then a bare point cut (5000, 12.5, -3.5, 0.1000000015).
std::string floattext(float value);

// The same text written into `out`, which has room for floattextmax characters; gives its
// length. Allocates nothing.
constexpr size_t floattextmax = 48;
size_t floatchars(float value, char* out);

// Plain decimal text of a whole number.
std::string inttext(int64_t value);
