// Where the server's datagrams go: one small interface with the real UDP sender and, for
// tests and in-process drivers, a recording one (recordingsender.h). Every send of the
// process goes through the current sender; the UDP one unless another is in use.
#pragma once
#include <netinet/in.h>

#include <span>
#include <string>
#include <string_view>

// A queued message, or (empty `text`, `wait` above 0) a pacing wait before the next message
// to `to`.
struct outgoing {
  sockaddr_in to{};
  std::string text;
  int wait = 0;
};
// A run of messages to send in order, with no pacing wait among them.
using outrun = std::span<const outgoing* const>;

class sender {
 public:
  virtual ~sender() = default;
  // One datagram to `to`.
  virtual void send(const sockaddr_in& to, std::string_view text) = 0;
  // A run of messages, in order. By default one send each.
  virtual void sendrun(outrun run);
};

// The sender in use.
sender& currentsender();
// Puts `s` in use for every thread; nullptr puts the UDP sender back. The caller keeps `s`
// alive while it is in use.
void usesender(sender* s);

// Puts `s` in use for one scope; the UDP sender is back after it.
class usingsender {
 public:
  explicit usingsender(sender& s) { usesender(&s); }
  ~usingsender() { usesender(nullptr); }
  usingsender(const usingsender&) = delete;
  usingsender& operator=(const usingsender&) = delete;
};
