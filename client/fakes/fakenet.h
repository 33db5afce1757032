// The connection for tests: datagrams are scripted by the test (or by a peer function that
// answers each sent message), and every sent message is recorded.
#pragma once
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "net.h"

class fakenet : public netlink {
 public:
  // Script.
  bool initresult = true;
  std::set<std::string> unknownhosts;  // hosts that cannot be resolved
  std::deque<std::string> incoming;    // datagrams waiting, first out first
  // Called for every sent message; may push answers with deliver().
  std::function<void(fakenet&, const std::string& sent)> peer;
  void deliver(const std::string& text) { incoming.push_back(text); }

  // What happened.
  std::vector<std::string> sent;
  std::string host;
  int port = 0;
  int opens = 0;
  int receives = 0;

  bool initnetwork() override { return initresult; }
  bool open(const std::string& h, int p) override {
    ++opens;
    host = h;
    port = p;
    open_ = !unknownhosts.count(h);
    return open_;
  }
  bool isopen() const override { return open_; }
  void close() override { open_ = false; }
  bool send(const std::string& text) override {
    if (!open_) return false;
    sent.push_back(text.substr(0, 999));
    if (peer) peer(*this, sent.back());
    return true;
  }
  bool receive(std::string& text) override {
    ++receives;
    if (!open_ || incoming.empty()) return false;
    text = incoming.front();
    incoming.pop_front();
    return true;
  }

 private:
  bool open_ = false;
};
