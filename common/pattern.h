// Message patterns: Perl-compatible expressions whose greedy `(.*)` groups split the fields of
// a message, so the split falls on the last separators of the text. Both programs compile
// theirs once at start.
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
