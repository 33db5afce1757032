/*
 * Counts each client's running checks and queues the texts that arrive meanwhile. `begin` creates
 * a client's entry, `hold` fills it, and once `end` has brought the count to 0, `next` hands the
 * texts out oldest first.
 */
#include "holdqueue.h"

#include <utility>

bool holdqueues::busy(int32_t client) const {
  auto found = entries_.find(client);
  return found != entries_.end() && found->second.inflight > 0;
}

void holdqueues::begin(int32_t client) { ++entries_[client].inflight; }

void holdqueues::end(int32_t client) {
  auto found = entries_.find(client);
  if (found == entries_.end()) return;
  if (found->second.inflight > 0) --found->second.inflight;
  if (found->second.inflight == 0 && found->second.texts.empty()) entries_.erase(found);
}

bool holdqueues::hold(int32_t client, std::string text) {
  auto found = entries_.find(client);
  if (found == entries_.end() || found->second.inflight == 0) return false;
  if (found->second.texts.size() >= most_) return false;
  found->second.texts.push_back(std::move(text));
  return true;
}

bool holdqueues::next(int32_t client, std::string& text) {
  auto found = entries_.find(client);
  if (found == entries_.end() || found->second.inflight > 0) return false;
  // The queue cannot be empty here: `end` and `next` erase an entry as soon as it has neither
  // checks nor texts.
  text = std::move(found->second.texts.front());
  found->second.texts.pop_front();
  if (found->second.texts.empty()) entries_.erase(found);
  return true;
}

size_t holdqueues::held(int32_t client) const {
  auto found = entries_.find(client);
  return found == entries_.end() ? 0 : found->second.texts.size();
}
