#define PCRE2_CODE_UNIT_WIDTH 8
#include "patterns.h"

#include <pcre2.h>

namespace patterns {
commandpattern newsystem, newladder, newcargolift, pm, newsound, newdeck, newairlock, newdoor, newwall,
    newroom, teleport, newship2, place, dest, walk, acc;
}

commandpattern::~commandpattern() { pcre2_code_free(static_cast<pcre2_code*>(code_)); }

bool commandpattern::compile(std::string_view expression) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code_free(static_cast<pcre2_code*>(code_));
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(), 0, &error,
                        &offset, nullptr);
  return code_ != nullptr;
}

bool commandpattern::split(std::string_view text, std::vector<std::string>& groups) const {
  groups.clear();
  auto* code = static_cast<pcre2_code*>(code_);
  if (!code) return false;
  pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
  if (!match) return false;
  int found = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match, nullptr);
  if (found > 0) {
    uint32_t count = pcre2_get_ovector_count(match);
    PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match);
    for (uint32_t i = 0; i < count; ++i) {
      PCRE2_SIZE from = ovector[2 * i], to = ovector[2 * i + 1];
      if (from == PCRE2_UNSET || to < from) groups.emplace_back();
      else groups.emplace_back(text.substr(from, to - from));
    }
  }
  pcre2_match_data_free(match);
  return found > 0;
}

bool compilepatterns() {
  struct entry {
    commandpattern& global;
    const char* expression;
  };
  // The field syntax of the patterned commands.
  const entry table[] = {
      {patterns::newsystem, "newsystem(.*),(.*),(.*),(.*),(.*),(.*)"},
      {patterns::newladder, "newladder(.*),(.*),(.*),(.*)"},
      {patterns::newcargolift, "newcargolift(.*),(.*),(.*),(.*)"},
      {patterns::pm, "pm(.*)_(.*)"},
      {patterns::newsound, "newsound(.*),(.*),(.*),(.*)"},
      {patterns::newdeck, "deck(.*),(.*),(.*)"},  // finds "deck" inside "newdeck..."
      {patterns::newairlock, "newairlock(.*),(.*),(.*)"},
      {patterns::newdoor, "newdoor(.*),(.*),(.*),(.*),(.*),(.*)"},
      {patterns::newwall, "newwall(.*),(.*),(.*),(.*),(.*)"},
      {patterns::newroom, "newroom(.*)_(.*)_(.*)_(.*)_(.*)_(.*)_(.*)_(.*)_(.*)"},
      {patterns::teleport, "teleport(.*),(.*)"},
      {patterns::newship2, "newship(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*),(.*)"},
      {patterns::place, "place(.*),(.*),(.*)"},
      {patterns::dest, "dest(.*),(.*),(.*)"},
      {patterns::walk, "walk(.*),(.*),(.*),(.*),(.*)"},
      {patterns::acc, "account(.*),(.*)"},
  };
  bool ok = true;
  for (const entry& e : table)
    if (!e.global.compiled()) ok = e.global.compile(e.expression) && ok;
  return ok;
}
