/*
 * Keeps a bounded set of numbered records in order of last use: a hash map leads from key to
 * number, and a doubly linked list runs through two vectors indexed by that number. claim moves a
 * known key to the front; a new key gets the next number or, at the bound, one taken from the
 * tail. Number 0 means "none" and ends the list, so element 0 of each vector is only a
 * placeholder.
 */
#include "clientindex.h"

#include <algorithm>

uint64_t clientkey(const sockaddr_in& address) {
  // The port fills the low 16 bits and the address sits above them, so two different senders never
  // share a key.
  return uint64_t(address.sin_addr.s_addr) << 16 | uint64_t(address.sin_port);
}

clientindex::clientindex(size_t most) : most_(std::max<size_t>(1, most)) { clear(); }

void clientindex::clear() {
  records_.clear();
  keys_.assign(1, 0);
  newer_.assign(1, 0);
  older_.assign(1, 0);
  head_ = tail_ = 0;
}

void clientindex::unlink(int32_t r) {
  const int32_t n = newer_[size_t(r)], o = older_[size_t(r)];
  if (n) older_[size_t(n)] = o;
  else head_ = o;
  if (o) newer_[size_t(o)] = n;
  else tail_ = n;
  newer_[size_t(r)] = older_[size_t(r)] = 0;
}

void clientindex::pushfront(int32_t r) {
  older_[size_t(r)] = head_;
  newer_[size_t(r)] = 0;
  if (head_) newer_[size_t(head_)] = r;
  head_ = r;
  if (!tail_) tail_ = r;
}

int32_t clientindex::find(uint64_t key) const {
  auto found = records_.find(key);
  return found == records_.end() ? 0 : found->second;
}

int32_t clientindex::claim(uint64_t key, const inuse& used, bool& fresh) {
  fresh = false;
  if (int32_t r = find(key)) {
    unlink(r);
    pushfront(r);
    return r;
  }
  int32_t r = 0;
  if (size() < most_) {
    r = int32_t(keys_.size());
    keys_.push_back(0);
    newer_.push_back(0);
    older_.push_back(0);
  } else {
    // From the least recently heard: a record in use goes to the front, so that it is not
    // looked at again before every other record has been.
    for (size_t looked = 0; looked < size() && tail_; ++looked) {
      const int32_t candidate = tail_;
      unlink(candidate);
      // An empty `used` lets the first candidate be taken.
      if (!used || !used(candidate)) {
        r = candidate;
        break;
      }
      pushfront(candidate);
    }
    if (!r) return 0;
    // The old key has to leave the map before keys_ is overwritten below, or it would go on
    // finding this record.
    records_.erase(keys_[size_t(r)]);
  }
  keys_[size_t(r)] = key;
  records_[key] = r;
  pushfront(r);
  fresh = true;
  return r;
}
