// Records grouped by the sector they lie in, for the lookups that a pass makes once per ship:
// built on first use, it holds indexes in table order and lasts one tick.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

struct sectorkey {
  int64_t x = 0, y = 0, z = 0;
  bool operator==(const sectorkey&) const = default;
};

struct sectorhash {
  size_t operator()(const sectorkey& k) const {
    return std::hash<int64_t>()(k.x * 73856093 ^ k.y * 19349663 ^ k.z * 83492791);
  }
};

class sectorindex {
 public:
  // `fill` is called once, on the first lookup, to add every record that belongs.
  explicit sectorindex(std::function<void(sectorindex&)> fill) : fill_(std::move(fill)) {}

  void add(const sectorkey& key, int32_t index) { bysector_[key].push_back(index); }

  const std::vector<int32_t>& in(const sectorkey& key) {
    if (fill_) {
      auto fill = std::move(fill_);
      fill_ = nullptr;
      fill(*this);
    }
    static const std::vector<int32_t> none;
    auto found = bysector_.find(key);
    return found == bysector_.end() ? none : found->second;
  }

 private:
  std::function<void(sectorindex&)> fill_;
  std::unordered_map<sectorkey, std::vector<int32_t>, sectorhash> bysector_;
};

// A sector given in floats names a ship's sector only when all three are whole numbers.
inline bool wholesector(float x, float y, float z, sectorkey& key) {
  if (std::trunc(x) != x || std::trunc(y) != y || std::trunc(z) != z) return false;
  if (std::fabs(x) > 9e15f || std::fabs(y) > 9e15f || std::fabs(z) > 9e15f) return false;
  key = {int64_t(x), int64_t(y), int64_t(z)};
  return true;
}
