// The sender for tests and in-process drivers: every datagram is recorded in order instead
// of sent (or dropped, for drivers that want none of it).
#pragma once
#include <arpa/inet.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sender.h"

class recordingsender : public sender {
 public:
  struct datagram {
    sockaddr_in to{};
    std::string text;
    int port() const { return ntohs(to.sin_port); }
  };

  // False: nothing is kept.
  explicit recordingsender(bool keep = true) : keep_(keep) {}

  void send(const sockaddr_in& to, std::string_view text) override {
    if (!keep_) return;
    std::lock_guard<std::mutex> hold(lock_);
    sent_.push_back({to, std::string(text)});
  }
  // Everything recorded since the last take, in order.
  std::vector<datagram> take() {
    std::lock_guard<std::mutex> hold(lock_);
    return std::exchange(sent_, {});
  }

 private:
  bool keep_;
  std::mutex lock_;
  std::vector<datagram> sent_;
};
