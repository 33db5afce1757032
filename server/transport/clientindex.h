// The index of client records by sender address and port: a hash map to the record's number,
// and a bounded number of records. A sender heard for the first time gets a new record while
// there are fewer than the bound; beyond it, it takes over the record heard from least
// recently that nothing uses any more (no player or account bound to it, no work of its in
// flight). So a flood of new addresses grows neither memory nor lookup time.
#pragma once
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// The key of a sender: its IPv4 address and port.
uint64_t clientkey(const sockaddr_in& address);

class clientindex {
 public:
  using inuse = std::function<bool(int32_t record)>;
  explicit clientindex(size_t most);

  // The record of `key`, heard from now. A sender not known yet gets record size() + 1 while
  // there are fewer than `most` records (`fresh` true), else the least recently heard record
  // for which `used` is false (`fresh` true; its old sender is forgotten). 0 when every record
  // is in use.
  int32_t claim(uint64_t key, const inuse& used, bool& fresh);
  // The record of `key` without hearing it; 0 when none.
  int32_t find(uint64_t key) const;
  // Records made so far (never more than `most`).
  size_t size() const { return keys_.size() - 1; }
  void clear();

 private:
  void unlink(int32_t r);
  void pushfront(int32_t r);

  size_t most_;
  std::unordered_map<uint64_t, int32_t> records_;
  // Per record (element 0 unused): its sender, and its place in the list from the most
  // recently heard (head_) to the least (tail_).
  std::vector<uint64_t> keys_;
  std::vector<int32_t> newer_, older_;
  int32_t head_ = 0, tail_ = 0;
};
