// The patterns that split the fields of client commands. Compiled once at start-up; every
// `(.*)` is a greedy group, so the split falls on the last separators of the text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class commandpattern {
 public:
  commandpattern() = default;
  ~commandpattern();
  commandpattern(const commandpattern&) = delete;
  commandpattern& operator=(const commandpattern&) = delete;

  // Compiles the expression; false when it does not compile.
  bool compile(std::string_view expression);
  bool compiled() const { return code_ != nullptr; }
  // Does `text` fit the pattern? On a fit `groups` holds the whole match in element 0 and
  // groups 1, 2, ... after it; otherwise it is left empty.
  bool split(std::string_view text, std::vector<std::string>& groups) const;

 private:
  void* code_ = nullptr;  // pcre2_code_8
};

namespace patterns {
extern commandpattern newsystem, newladder, newcargolift, pm, newsound, newdeck, newairlock, newdoor,
    newwall, newroom, teleport, newship2, place, dest, walk, acc;
}

// Compiles every command pattern (once; a second call does nothing). False if one fails.
bool compilepatterns();
