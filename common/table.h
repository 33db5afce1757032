// The world's 1-based tables: element 0 exists and holds nothing, a table grows by one
// element at a time and is emptied whole. An index out of range never reaches outside the
// array: find() gives nullptr and operator[] gives a blank scratch element.
#pragma once
#include <cstdint>
#include <algorithm>
#include <utility>
#include <vector>

template <class T>
class table {
 public:
  table() : items_(1) {}

  long size() const { return long(items_.size()) - 1; }
  bool empty() const { return items_.size() <= 1; }
  bool valid(int64_t i) const { return i >= 1 && i <= size(); }

  // Appends one blank element and returns it (the new last index is size()).
  T& append() {
    items_.emplace_back();
    return items_.back();
  }
  T& append(const T& value) {
    items_.push_back(value);
    return items_.back();
  }
  T& append(T&& value) {
    items_.push_back(std::move(value));
    return items_.back();
  }
  // Empties the table (size 0); element 0 stays.
  void clear() {
    items_.clear();
    items_.emplace_back();
  }

  T* find(int64_t i) { return valid(i) ? &items_[size_t(i)] : nullptr; }
  const T* find(int64_t i) const { return valid(i) ? &items_[size_t(i)] : nullptr; }

  // Checked access: an index out of range gives a freshly blanked scratch element, so a
  // stale reference reads nothing and writes nowhere that matters.
  T& operator[](int64_t i) {
    if (valid(i)) return items_[size_t(i)];
    scratch_ = T{};
    return scratch_;
  }
  const T& operator[](int64_t i) const {
    if (valid(i)) return items_[size_t(i)];
    static const T blank{};
    return blank;
  }

  T& last() { return (*this)[size()]; }

  // Iteration runs over elements 1 to size().
  auto begin() { return items_.begin() + 1; }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin() + 1; }
  auto end() const { return items_.end(); }

  bool operator==(const table& other) const {
    return items_.size() == other.items_.size() && std::equal(begin(), end(), other.begin());
  }

 private:
  std::vector<T> items_;
  T scratch_{};
};
