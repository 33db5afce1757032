// Holds one compiled PCRE2 expression and splits texts into its groups. Until compile has
// succeeded, split returns false with no groups. The width macro must come before pcre2.h, where
// it selects the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "pattern.h"

#include <pcre2.h>

commandpattern::~commandpattern() { pcre2_code_free(static_cast<pcre2_code*>(code_)); }

bool commandpattern::compile(std::string_view expression) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // Frees the earlier expression first, so compiling again doesn't leak it; after a failed compile
  // none is held.
  pcre2_code_free(static_cast<pcre2_code*>(code_));
  code_ =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(), 0, &error, &offset, nullptr);
  return code_ != nullptr;
}

bool commandpattern::split(std::string_view text, std::vector<std::string>& groups) const {
  groups.clear();
  auto* code = static_cast<pcre2_code*>(code_);
  if (!code) return false;
  // A match block of its own for every call, so that either thread may split.
  pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
  if (!match) return false;
  int found = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match, nullptr);
  if (found > 0) {
    uint32_t count = pcre2_get_ovector_count(match);
    PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match);
    for (uint32_t i = 0; i < count; ++i) {
      PCRE2_SIZE from = ovector[2 * size_t(i)], to = ovector[2 * size_t(i) + 1];
      // A group that took no part still gets an empty entry, so that later groups keep their
      // numbers.
      if (from == PCRE2_UNSET || to < from) groups.emplace_back();
      else groups.emplace_back(text.substr(from, to - from));
    }
  }
  pcre2_match_data_free(match);
  return found > 0;
}
