// The world's 1-based tables: index 0 names no element, a table grows by one element at a
// time and is emptied whole. An index out of range never reaches outside the array: find()
// gives nullptr and operator[] gives a blank scratch element. An empty table holds no memory,
// and emptying one gives its memory back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class table {
 public:
  long size() const { return long(items_.size()); }
  bool empty() const { return items_.empty(); }
  bool valid(int64_t i) const { return i >= 1 && i <= size(); }
  // Elements the table has room for without growing (0 once emptied).
  size_t capacity() const { return items_.capacity(); }

  // Appends one blank element and returns it (the new last index is size()).
  T& append() { return items_.emplace_back(); }
  T& append(const T& value) { return items_.emplace_back(value); }
  T& append(T&& value) { return items_.emplace_back(std::move(value)); }
  // Empties the table (size 0) and releases its memory.
  void clear() { std::vector<T>().swap(items_); }

  T* find(int64_t i) { return valid(i) ? &items_[slot(i)] : nullptr; }
  const T* find(int64_t i) const { return valid(i) ? &items_[slot(i)] : nullptr; }

  // Checked access: an index out of range gives a freshly blanked scratch element, so a
  // stale reference reads nothing and writes nowhere that matters.
  T& operator[](int64_t i) { return valid(i) ? items_[slot(i)] : scratch(); }
  const T& operator[](int64_t i) const {
    if (valid(i)) return items_[slot(i)];
    static const T blank{};
    return blank;
  }

  T& last() { return (*this)[size()]; }

  // Iteration runs over elements 1 to size().
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const table& other) const { return items_ == other.items_; }

 private:
  static size_t slot(int64_t i) { return size_t(i - 1); }
  // One scratch element per element type and thread, blanked again at every use.
  static T& scratch() {
    thread_local T spare{};
    spare = T{};
    return spare;
  }

  std::vector<T> items_;
};
