// The speech worker: the game hands texts to a queue and goes on with its frame; one thread of
// the worker's own hands them to the first voice of a chain that speaks. A voice that goes
// silent is given up for the next one (said once, in one line), and the texts it did not take
// are spoken by that one. Every voice returns within its own deadline, so the worker's thread
// always ends when asked, and ending it never waits longer than one deadline.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "voice.h"

class speechworker {
 public:
  // `tell` gets each line about a voice given up while the game runs (from the worker's
  // thread); one given up at the start is in `startnote` instead.
  speechworker(std::vector<std::unique_ptr<voice>> chain, std::function<void(const std::string&)> tell);
  ~speechworker();
  speechworker(const speechworker&) = delete;
  speechworker& operator=(const speechworker&) = delete;

  // Starts the thread and waits until a voice of the chain is open (or none is).
  void start();
  // Queues a text; false when there is no voice left to speak it.
  bool say(const std::string& utf8, bool interrupt);
  // Ends the thread once the queue is handed over (or the voice goes silent).
  void stop();

  // The voice in use: its name, or "none".
  std::string engine() const;
  // Why the voice in use is not the first of the chain, when the first did not answer at the
  // start: "speech-dispatcher did not answer"; else empty.
  std::string startnote() const;
  // Texts queued and not yet taken by a voice.
  size_t waiting() const;

 private:
  struct text {
    std::string utf8;
    bool interrupt;
  };
  void run();
  void openfrom(size_t first, std::unique_lock<std::mutex>& lock);
  void giveup(std::unique_lock<std::mutex>& lock);

  std::vector<std::unique_ptr<voice>> chain_;
  std::function<void(const std::string&)> tell_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<text> queue_;
  size_t current_ = 0;  // index in chain_; chain_.size() for none
  bool started_ = false, opened_ = false, stopping_ = false;
  std::string startnote_;
  std::thread thread_;
};

// The line said when `from` is given up for `to` ("none" when no voice is left).
std::string speechgivenupline(const std::string& from, const std::string& to);
