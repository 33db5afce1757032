// The keyword-file engine that every world-file reader and the client's map loader use: the
// key tests below (which the server's field tables, server/world/fieldtable.h, run too) and
// keywordrules, which applies them to a file's lines.
//
// A key test compares a line's first N characters with the keyword (N its length); a double
// test also compares the first N+1 with the keyword and a blank, so "shipyard" is not "shipy"
// and "missionkills" is not "mission". A block word is compared with the whole line. Every
// test is tried on every line; one that succeeds does not stop the others, and a value is
// never tested as a key in its own turn.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers.h"
#include "table.h"

// The tests and the value of a key line, inline: every reader runs them on every line.
inline bool keytest(std::string_view line, std::string_view keyword) {
  return line.size() >= keyword.size() && line.compare(0, keyword.size(), keyword) == 0;
}
// The keyword and a blank after it.
inline bool keytest2(std::string_view line, std::string_view keyword) {
  return keytest(line, keyword) && line.size() > keyword.size() && line[keyword.size()] == ' ';
}
inline bool wordtest(std::string_view line, std::string_view word) { return line == word; }
// The line less the keyword and its one blank; empty when the line holds no more.
inline std::string_view keyvalue(std::string_view line, std::string_view keyword) {
  if (line.size() <= keyword.size() + 1) return {};
  return line.substr(keyword.size() + 1);
}
// Does a value hold nothing but blanks (or nothing at all)? A blank name names nothing.
bool blanktext(std::string_view value);

// A block kind's counter: starts at 1 with the file, the end word raises it.
struct blockcounter {
  int64_t n = 1;
};

class keywordrules {
 public:
  using textfn = std::function<void(std::string_view value)>;
  using wordfn = std::function<void()>;

  // A key tested by its keyword's length; the value goes to fn.
  keywordrules& key(std::string keyword, textfn fn);
  // A key with the double test (keyword, then keyword and a blank).
  keywordrules& key2(std::string keyword, textfn fn);
  // A whole-line block word.
  keywordrules& word(std::string word, wordfn fn);

  // Field bindings for the common cases.
  keywordrules& text(std::string keyword, std::string& field) {
    return key(std::move(keyword), [&field](std::string_view v) { field.assign(v); });
  }
  keywordrules& text2(std::string keyword, std::string& field) {
    return key2(std::move(keyword), [&field](std::string_view v) { field.assign(v); });
  }
  template <class N>
  keywordrules& number(const std::string& keyword, N& field) {
    return key(keyword, [&field](std::string_view v) { field = N(readinteger(v)); });
  }
  template <class N>
  keywordrules& number2(const std::string& keyword, N& field) {
    return key2(keyword, [&field](std::string_view v) { field = N(readinteger(v)); });
  }
  keywordrules& number(std::string keyword, int32_t& field) {
    return key(std::move(keyword), [&field](std::string_view v) { field = readlong(v); });
  }

  // A block kind: the block word appends an element to `arr`, the end word raises the counter.
  template <class T>
  keywordrules& block(const std::string& open, const std::string& close, table<T>& arr, blockcounter& counter) {
    word(open, [&arr] { arr.append(); });
    return word(close, [&counter] { ++counter.n; });
  }
  // A field line of a block: fills element `counter` of `arr`; an index that names no element
  // is passed over.
  template <class T, class F>
  keywordrules& blocknumber(const std::string& keyword, table<T>& arr, blockcounter& counter, F T::*field) {
    return key(keyword, [&arr, &counter, field](std::string_view v) {
      if (T* e = arr.find(counter.n)) e->*field = F(readinteger(v));
    });
  }
  template <class T>
  keywordrules& blocktext(const std::string& keyword, table<T>& arr, blockcounter& counter, std::string T::*field) {
    return key(keyword, [&arr, &counter, field](std::string_view v) {
      if (T* e = arr.find(counter.n)) (e->*field).assign(v);
    });
  }
  // Any other work on the element a block counter names (list appends and the like).
  template <class T>
  keywordrules& blockkey(const std::string& keyword, table<T>& arr, blockcounter& counter,
                         std::function<void(T&, std::string_view)> fn) {
    return key(keyword, [&arr, &counter, fn = std::move(fn)](std::string_view v) {
      if (T* e = arr.find(counter.n)) fn(*e, v);
    });
  }

  // Runs every test on one line, or on every line in order.
  void apply(std::string_view line) const;
  void apply(const std::vector<std::string>& lines) const;

 private:
  struct keyrule {
    std::string keyword;
    bool blank;  // double test
    textfn fn;
  };
  struct wordrule {
    std::string word;
    wordfn fn;
  };
  // Rules in the order they were given, bucketed by their first byte; a line can only pass
  // tests whose keyword starts with its own first byte.
  std::array<std::vector<size_t>, 256> keybuckets_{};
  std::array<std::vector<size_t>, 256> wordbuckets_{};
  std::vector<keyrule> keys_;
  std::vector<wordrule> words_;
};
