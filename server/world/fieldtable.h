// Field tables: one row per key of a stored record, from which that file's reader, its writer
// and (for ship files) the kept-line filter are all made, so that a field is named once.
//
// A row carries the key, how a line is tested for it, how its value is read into the record
// and how the record writes it back (no writer: the line is only read, and a rewrite keeps it
// among the file's own lines). A block row carries its block word, its end word and a field
// table of its own for the elements of one array of the record. Reading follows the keyword
// files' rules, with the key tests of the keyword engine (keyword.h): every test is tried on
// every line, a block's field lines fill the element its counter names, a block word appends,
// an end word raises the counter. Writing runs the rows in their order.
#pragma once
#include <array>
#include <cstring>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "files.h"
#include "keyword.h"
#include "numbers.h"
#include "table.h"

// Where a writer's lines go: each one ended with CR LF into one text, or into a list of lines.
class lineout {
 public:
  explicit lineout(std::string& text) : text_(&text) {}
  explicit lineout(std::vector<std::string>& lines) : lines_(&lines) {}

  void line(std::string_view l) {
    if (text_) {
      text_->append(l);
      text_->append("\r\n");
    } else {
      lines_->emplace_back(l);
    }
  }
  // The key, one blank and the value; a text value is cut at its first line ending.
  void key(std::string_view key, std::string_view text) { put(key, firstline(text)); }
  void key(std::string_view key, int64_t n) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    uint64_t u = n < 0 ? 0 - uint64_t(n) : uint64_t(n);
    do {
      *--p = char('0' + u % 10);
      u /= 10;
    } while (u != 0);
    if (n < 0) *--p = '-';
    put(key, std::string_view(p, size_t(end - p)));
  }
  // A float in the world files' float form.
  void key(std::string_view key, float value) {
    char digits[floattextmax];
    put(key, std::string_view(digits, floatchars(value, digits)));
  }

 private:
  static std::string_view firstline(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c == '\r' || c == '\n' || c == '\0') return text.substr(0, i);
    }
    return text;
  }
  // One line made whole in place, so that the text grows once per line.
  void put(std::string_view key, std::string_view value) {
    if (!text_) {
      std::string l;
      l.reserve(key.size() + 1 + value.size());
      l.append(key);
      l += ' ';
      l.append(value);
      lines_->push_back(std::move(l));
      return;
    }
    size_t length = key.size() + value.size() + 3;
    char shortline[128];
    if (length > sizeof shortline) {
      text_->append(key);
      text_->push_back(' ');
      text_->append(value);
      text_->append("\r\n");
      return;
    }
    std::memcpy(shortline, key.data(), key.size());
    shortline[key.size()] = ' ';
    std::memcpy(shortline + key.size() + 1, value.data(), value.size());
    shortline[length - 2] = '\r';
    shortline[length - 1] = '\n';
    text_->append(shortline, length);
  }

  std::string* text_ = nullptr;
  std::vector<std::string>* lines_ = nullptr;
};

// How a line is tested for a keyword, by the keyword engine's tests (keyword.h): its first N
// characters (N the keyword's length), those and a blank after them, or the whole line.
enum class linetest { prefix, doubled, whole };

inline bool passes(std::string_view line, std::string_view word, linetest test) {
  switch (test) {
    case linetest::prefix:
      return keytest(line, word);
    case linetest::doubled:
      return keytest2(line, word);
    case linetest::whole:
      return wordtest(line, word);
  }
  return false;
}

// A set of line tests looked up by the line's first byte.
class linetests {
 public:
  void add(std::string_view word, linetest test) {
    unsigned char first = word.empty() ? 0 : static_cast<unsigned char>(word[0]);
    buckets_[first].push_back({std::string(word), test});
  }
  bool any(std::string_view line) const {
    unsigned char first = line.empty() ? 0 : static_cast<unsigned char>(line[0]);
    for (const auto& t : buckets_[first])
      if (passes(line, t.first, t.second)) return true;
    return false;
  }

 private:
  std::array<std::vector<std::pair<std::string, linetest>>, 256> buckets_{};
};

template <class R>
class fieldtable;

// How a block's field lines find their element: by the block's counter; by a counter that
// its block word sets to the new element (no end word needed); or always the last element.
enum class blockmode { counted, opened, last };

// The reading and writing of one block kind over an array of elements.
template <class E>
struct blockform {
  std::string_view open;   // block word
  std::string_view close;  // end word; empty for none
  const fieldtable<E>* rows = nullptr;
  blockmode mode = blockmode::counted;
  bool (*skip)(const E&) = nullptr;     // elements the writer leaves out
  bool spaced = false;                  // an empty line before each block written
  bool written = true;                  // false: only read, and kept by a rewrite
  linetest opendrop = linetest::whole;  // how the kept-line filter knows the block word

  // One line of the file, for the block's array and its counter (which starts at 1).
  void line(table<E>& arr, int64_t& counter, std::string_view l) const {
    if (wordtest(l, open)) {
      arr.append();
      if (mode == blockmode::opened) counter = arr.size();
    }
    if (!close.empty() && wordtest(l, close)) ++counter;
    if (!rows->mayread(l)) return;
    if (E* e = arr.find(mode == blockmode::last ? arr.size() : counter)) rows->apply(*e, l);
  }
  void write(const table<E>& arr, lineout& out) const {
    if (!written) return;
    for (const E& e : arr) {
      if (skip && skip(e)) continue;
      if (spaced) out.line("");
      out.line(open);
      rows->write(e, out);
      if (!close.empty()) out.line(close);
    }
  }
  // Reads a whole file of such blocks into `arr`.
  void read(table<E>& arr, const std::vector<std::string>& lines) const {
    int64_t counter = 1;
    for (const std::string& l : lines) line(arr, counter, l);
  }
  void droptests(linetests& tests) const {
    if (!written) return;
    tests.add(open, opendrop);
    if (!close.empty()) tests.add(close, linetest::whole);
    rows->droptests(tests);
  }
};

// One block of a record: a blockform over one of its arrays.
template <class R>
struct blockpart {
  virtual ~blockpart() = default;
  virtual void line(R& r, int64_t& counter, std::string_view l) const = 0;
  virtual void write(const R& r, lineout& out) const = 0;
  virtual void droptests(linetests& tests) const = 0;
};

template <class R, class E>
struct memberblock final : blockpart<R> {
  table<E> R::*array;
  blockform<E> form;
  memberblock(table<E> R::*a, blockform<E> f) : array(a), form(f) {}
  void line(R& r, int64_t& counter, std::string_view l) const override { form.line(r.*array, counter, l); }
  void write(const R& r, lineout& out) const override { form.write(r.*array, out); }
  void droptests(linetests& tests) const override { form.droptests(tests); }
};

// One row: a key (with its reading and writing) or a block.
template <class R>
struct fieldrow {
  std::string_view key;
  linetest test = linetest::prefix;
  void (*read)(R&, std::string_view value) = nullptr;
  void (*write)(const R&, std::string_view key, lineout&) = nullptr;  // nullptr: read only
  linetest droptest = linetest::prefix;                               // how the kept-line filter knows a written key
  std::shared_ptr<const blockpart<R>> block;

  // The same row, read but never written: a rewrite keeps its lines.
  fieldrow readonly() const {
    fieldrow r = *this;
    r.write = nullptr;
    return r;
  }
  // The same row, known to the kept-line filter by the key and a blank after it.
  fieldrow dropdoubled() const {
    fieldrow r = *this;
    r.droptest = linetest::doubled;
    return r;
  }
};

template <class R>
class fieldtable {
 public:
  fieldtable(std::initializer_list<fieldrow<R>> rows) : rows_(rows) {
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (rows_[i].block) {
        blocks_.push_back(i);
        continue;
      }
      unsigned char first = rows_[i].key.empty() ? 0 : static_cast<unsigned char>(rows_[i].key[0]);
      buckets_[first].push_back(i);
    }
  }

  // Applies the key rows to one line (the blocks are for read()).
  void apply(R& r, std::string_view l) const {
    unsigned char first = l.empty() ? 0 : static_cast<unsigned char>(l[0]);
    for (size_t i : buckets_[first]) {
      const fieldrow<R>& row = rows_[i];
      if (passes(l, row.key, row.test)) row.read(r, keyvalue(l, row.key));
    }
  }
  // Can any key row take this line? (Lets a block pass over the lines of other blocks.)
  bool mayread(std::string_view l) const {
    unsigned char first = l.empty() ? 0 : static_cast<unsigned char>(l[0]);
    return !buckets_[first].empty();
  }

  // Reads lines into a record, every block counter starting at 1.
  void read(R& r, const std::vector<std::string>& lines) const {
    std::vector<int64_t> counters(blocks_.size(), 1);
    for (const std::string& l : lines) {
      apply(r, l);
      for (size_t b = 0; b < blocks_.size(); ++b) rows_[blocks_[b]].block->line(r, counters[b], l);
    }
  }

  // Writes every written row in order.
  void write(const R& r, lineout& out) const {
    for (const fieldrow<R>& row : rows_) {
      if (row.block) row.block->write(r, out);
      else if (row.write) row.write(r, row.key, out);
    }
  }

  // The tests by which the kept-line filter knows the lines this table writes.
  void droptests(linetests& tests) const {
    for (const fieldrow<R>& row : rows_) {
      if (row.block) row.block->droptests(tests);
      else if (row.write) tests.add(row.key, row.droptest);
    }
  }

 private:
  std::vector<fieldrow<R>> rows_;
  std::array<std::vector<size_t>, 256> buckets_{};
  std::vector<size_t> blocks_;
};

// ---------------------------------------------------------------- row makers

// A key row with its own reading and writing (nullptr: read only).
template <class R>
fieldrow<R> keyrow(std::string_view key, linetest test = linetest::prefix, void (*read)(R&, std::string_view) = nullptr,
                   void (*write)(const R&, std::string_view, lineout&) = nullptr) {
  fieldrow<R> row;
  row.key = key;
  row.test = test;
  row.read = read;
  row.write = write;
  return row;
}

template <class M>
struct memberof;
template <class R, class F>
struct memberof<F R::*> {
  using record = R;
  using type = F;
};
template <auto M>
using recordof = typename memberof<decltype(M)>::record;
template <auto M>
using fieldof = typename memberof<decltype(M)>::type;
template <class T>
struct elementof;
template <class T>
struct elementof<table<T>> {
  using type = T;
};

// A number: 32-bit fields keep the low 32 bits of the value read, floats its whole part and
// are written in the float form.
template <auto M>
fieldrow<recordof<M>> number(std::string_view key, linetest test = linetest::prefix) {
  using R = recordof<M>;
  using F = fieldof<M>;
  fieldrow<R> row = keyrow<R>(key, test);
  row.read = [](R& r, std::string_view v) { r.*M = F(readinteger(v)); };
  if constexpr (std::is_floating_point_v<F>) {
    row.write = [](const R& r, std::string_view k, lineout& out) { out.key(k, float(r.*M)); };
  } else {
    row.write = [](const R& r, std::string_view k, lineout& out) { out.key(k, int64_t(r.*M)); };
  }
  return row;
}

// A 64-bit timer interval read the way a 32-bit field is (its low 32 bits, sign and all).
template <auto M>
fieldrow<recordof<M>> timer(std::string_view key) {
  using R = recordof<M>;
  fieldrow<R> row = keyrow<R>(key);
  row.read = [](R& r, std::string_view v) { r.*M = readlong(v); };
  row.write = [](const R& r, std::string_view k, lineout& out) { out.key(k, int64_t(r.*M)); };
  return row;
}

template <auto M>
fieldrow<recordof<M>> text(std::string_view key, linetest test = linetest::prefix) {
  using R = recordof<M>;
  fieldrow<R> row = keyrow<R>(key, test);
  row.read = [](R& r, std::string_view v) { r.*M = std::string(v); };
  row.write = [](const R& r, std::string_view k, lineout& out) { out.key(k, r.*M); };
  return row;
}

// A list key: each line appends one element; the writer writes one line per element (texts:
// per non-empty element).
template <auto M>
fieldrow<recordof<M>> list(std::string_view key) {
  using R = recordof<M>;
  using F = fieldof<M>;
  fieldrow<R> row = keyrow<R>(key);
  if constexpr (std::is_same_v<F, table<std::string>>) {
    row.read = [](R& r, std::string_view v) { (r.*M).append(std::string(v)); };
    row.write = [](const R& r, std::string_view k, lineout& out) {
      for (const std::string& e : r.*M)
        if (!e.empty()) out.key(k, e);
    };
  } else {
    row.read = [](R& r, std::string_view v) { (r.*M).append(readlong(v)); };
    row.write = [](const R& r, std::string_view k, lineout& out) {
      for (auto e : r.*M) out.key(k, int64_t(e));
    };
  }
  return row;
}

// A block over one of the record's arrays.
template <auto A, class E = typename elementof<fieldof<A>>::type>
fieldrow<recordof<A>> block(blockform<E> form) {
  using R = recordof<A>;
  fieldrow<R> row = keyrow<R>(form.open, linetest::whole);
  row.block = std::make_shared<memberblock<R, E>>(A, form);
  return row;
}
