/*
 * Runs callbacks for lines that fit registered keywords. Rules are filed by the first byte of
 * their keyword, so a line is tested only against its own bucket; every rule there that fits runs,
 * keys before words, each in the order added.
 */
#include "keyword.h"

bool blanktext(std::string_view value) { return value.find_first_not_of(" \t") == std::string_view::npos; }

keywordrules& keywordrules::key(std::string keyword, textfn fn) {
  unsigned char first = keyword.empty() ? 0 : static_cast<unsigned char>(keyword[0]);
  // The size before the push is the new rule's index, which stays valid when the vector grows.
  keybuckets_[first].push_back(keys_.size());
  keys_.push_back({std::move(keyword), false, std::move(fn)});
  return *this;
}

keywordrules& keywordrules::key2(std::string keyword, textfn fn) {
  key(std::move(keyword), std::move(fn));
  // Relies on key having just appended the rule at the back.
  keys_.back().blank = true;
  return *this;
}

keywordrules& keywordrules::word(std::string w, wordfn fn) {
  unsigned char first = w.empty() ? 0 : static_cast<unsigned char>(w[0]);
  wordbuckets_[first].push_back(words_.size());
  words_.push_back({std::move(w), std::move(fn)});
  return *this;
}

void keywordrules::apply(std::string_view line) const {
  if (line.empty()) {
    // An empty line has no first byte; rules with an empty keyword wait in bucket 0 and run
    // untested.
    for (size_t i : keybuckets_[0]) keys_[i].fn({});
    for (size_t i : wordbuckets_[0]) words_[i].fn();
    return;
  }
  unsigned char first = static_cast<unsigned char>(line[0]);
  for (size_t i : keybuckets_[first]) {
    const keyrule& r = keys_[i];
    if (r.blank ? keytest2(line, r.keyword) : keytest(line, r.keyword)) r.fn(keyvalue(line, r.keyword));
  }
  for (size_t i : wordbuckets_[first]) {
    if (wordtest(line, words_[i].word)) words_[i].fn();
  }
}

void keywordrules::apply(const std::vector<std::string>& lines) const {
  for (const auto& l : lines) apply(l);
}
