/*
 * Turns key presses into the text a prompt appends. keyboardchar takes one press through
 * tablechar, applies the Shift layer, then compares the result with lastchar_ to decide whether it
 * counts as new. tablechar uses up the press it reports, so calling it separately takes that press
 * away from keyboardchar.
 */
#include "keyboard.h"

#include <cctype>
#include <string_view>

#include "keycodes.h"

namespace {

// The typed-character table in the order it is tested; a row's second key is tested only
// when its first reports nothing.
struct charrow {
  int first;
  int second;  // 0: none
  std::string_view text;
};

// The explicit length makes this one character, code 14, which must agree with backspacechar.
constexpr std::string_view backspacetext{"\x0e", 1};

// clang-format off
constexpr charrow chartable[] = {
    {11, 82, "0"}, {2, 79, "1"}, {3, 80, "2"}, {4, 81, "3"}, {5, 75, "4"},
    {6, 76, "5"},  {7, 77, "6"}, {8, 71, "7"}, {9, 72, "8"}, {10, 73, "9"},
    {12, 0, "-"},  {13, 0, "="}, {53, 0, "/"}, {43, 0, "\\"},
    {26, 0, " "},  // the left bracket types a blank
    {27, 0, ""},   // the right bracket types nothing, but its press is taken
    {39, 0, ";"},  {40, 0, "'"}, {52, 179, "."}, {51, 0, ","},
    {16, 0, "q"},  {17, 0, "w"}, {18, 0, "e"}, {19, 0, "r"}, {20, 0, "t"},
    {21, 0, "y"},  {22, 0, "u"}, {23, 0, "i"}, {24, 0, "o"}, {25, 0, "p"},
    {30, 0, "a"},  {31, 0, "s"}, {32, 0, "d"}, {33, 0, "f"}, {34, 0, "g"},
    {35, 0, "h"},  {36, 0, "j"}, {37, 0, "k"}, {38, 0, "l"},
    {44, 0, "z"},  {45, 0, "x"}, {46, 0, "c"}, {47, 0, "v"}, {48, 0, "b"},
    {49, 0, "n"},  {50, 0, "m"},
    {57, 0, " "},
    {14, 0, backspacetext},
};
// clang-format on
static_assert(sizeof(chartable) / sizeof(chartable[0]) == 48);

struct shiftpair {
  char from, to;
};
constexpr shiftpair shifttable[] = {
    {'/', '?'}, {'.', '>'}, {',', '<'}, {';', ':'}, {'\'', '"'}, {'\\', '|'}, {'1', '!'}, {'2', '@'}, {'3', '#'},
    {'4', '$'}, {'5', '%'}, {'6', '^'}, {'7', '&'}, {'8', '*'},  {'9', '('},  {'0', ')'}, {'-', '_'}, {'=', '+'},
};

bool equalnocase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

constexpr int64_t repeatdelay = 900;
constexpr int64_t repeatpause = 80;

}  // namespace

std::string shifted(const std::string& c) {
  std::string out = c;
  if (out.size() != 1) return out;
  for (const shiftpair& p : shifttable)
    if (out[0] == p.from) {
      out[0] = p.to;
      break;
    }
  // Letters need no table rows: 'c' is 2 past 'a' and becomes 'C'.
  if (out[0] >= 'a' && out[0] <= 'z') out[0] = char(out[0] - 'a' + 'A');
  return out;
}

std::string typist::tablechar() {
  for (const charrow& row : chartable) {
    // Returning here leaves the later rows untested, so a second key pressed in the same frame is
    // still reported by a later call if it stays down.
    if (keys_.keypressed(row.first)) return std::string(row.text);
    if (row.second && keys_.keypressed(row.second)) return std::string(row.text);
  }
  return "";
}

std::string typist::keyboardchar() {
  std::string c = tablechar();
  if (keys_.keyheld(key_leftshift) || keys_.keyheld(key_rightshift)) c = shifted(c);
  // An empty result counts as a change too: after "a" and then "", lastchar_ is empty, so the next
  // "a" is returned at once. Case is ignored, so "A" right after "a" is not new.
  if (!equalnocase(c, lastchar_)) {
    lastchar_ = c;
    repeatflag_ = 0;
    return c;
  }
  if (repeatflag_ == 0) {
    repeatflag_ = 1;
    repeattime_ = clock_.now();
    return "";
  }
  // With repeattime_ at 5000, a call at 5899 still gives nothing and one at 5900 passes.
  if (clock_.now() - repeattime_ < repeatdelay) return "";
  clock_.sleep(repeatpause);
  return c;
}
