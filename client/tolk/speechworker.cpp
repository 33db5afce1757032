#include "speechworker.h"

#include <utility>

speechworker::speechworker(std::vector<std::unique_ptr<voice>> chain, std::function<void(const std::string&)> tell)
    : chain_(std::move(chain)), tell_(std::move(tell)), current_(chain_.size()) {}

speechworker::~speechworker() { stop(); }

void speechworker::start() {
  std::unique_lock lock(mutex_);
  if (started_) return;
  started_ = true;
  thread_ = std::thread([this] { run(); });
  wake_.wait(lock, [this] { return opened_; });
}

bool speechworker::say(const std::string& utf8, bool interrupt) {
  std::lock_guard lock(mutex_);
  if (!opened_ || stopping_ || current_ >= chain_.size()) return false;
  queue_.push_back({utf8, interrupt});
  wake_.notify_all();
  return true;
}

void speechworker::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

std::string speechworker::engine() const {
  std::lock_guard lock(mutex_);
  return current_ < chain_.size() ? chain_[current_]->name() : "none";
}

std::string speechworker::startnote() const {
  std::lock_guard lock(mutex_);
  return startnote_;
}

size_t speechworker::waiting() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

// The first voice from `first` on that opens is the one in use; one that did not answer is
// remembered for the start's line. Opening is done unlocked: it may take its deadline.
void speechworker::openfrom(size_t first, std::unique_lock<std::mutex>& lock) {
  for (size_t i = first; i < chain_.size(); ++i) {
    voice* v = chain_[i].get();
    lock.unlock();
    voice::state s = v->open();
    lock.lock();
    if (s == voice::state::speaks) {
      current_ = i;
      return;
    }
    if (s == voice::state::silent && !opened_ && startnote_.empty()) startnote_ = v->name() + " did not answer";
  }
  current_ = chain_.size();
}

void speechworker::giveup(std::unique_lock<std::mutex>& lock) {
  voice* silent = chain_[current_].get();
  lock.unlock();
  silent->close();
  lock.lock();
  openfrom(current_ + 1, lock);
  std::string line = speechgivenupline(silent->name(), current_ < chain_.size() ? chain_[current_]->name() : "none");
  lock.unlock();
  if (tell_) tell_(line);
  lock.lock();
}

void speechworker::run() {
  std::unique_lock lock(mutex_);
  openfrom(0, lock);
  opened_ = true;
  wake_.notify_all();
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;
    if (current_ >= chain_.size()) {
      queue_.clear();  // nothing left to speak with
      continue;
    }
    // The text stays first in the queue until a voice has taken it.
    text next = queue_.front();
    voice* v = chain_[current_].get();
    lock.unlock();
    voice::state s = v->say(next.utf8, next.interrupt);
    lock.lock();
    if (s != voice::state::silent) {
      queue_.pop_front();
    } else if (stopping_) {
      queue_.clear();  // no other voice is started for the last texts of a closing game
    } else {
      giveup(lock);
    }
  }
  if (current_ < chain_.size()) {
    voice* v = chain_[current_].get();
    lock.unlock();
    v->close();
  }
}

std::string speechgivenupline(const std::string& from, const std::string& to) {
  if (to == "none") return "speech: none (" + from + " did not answer), so nothing will be spoken";
  return "speech: " + to + " (" + from + " did not answer)";
}
