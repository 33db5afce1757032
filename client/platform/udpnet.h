// The connection over a connected UDP socket (IPv4 or IPv6, non-blocking). The client handles
// one message a frame, and a server sends a long list paced a millisecond apart (or a burst
// of status texts): so every receive first takes all the datagrams the socket holds into a
// queue of our own, and the socket asks for a receive buffer of a few MiB, which also holds
// what comes while the client blocks on a download.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "net.h"

class udpnet : public netlink {
 public:
  ~udpnet() override { close(); }
  bool initnetwork() override { return true; }
  bool open(const std::string& host, int port) override;
  bool isopen() const override { return fd_ >= 0; }
  void close() override;
  bool send(const std::string& text) override;
  bool receive(std::string& text) override;
  // The local port the socket is bound to (tests), 0 when closed.
  int localport() const;
  // The receive buffer the kernel gave the socket, in bytes (tests), 0 when closed.
  int receivebuffer() const;

  static constexpr int wantedbuffer = 4 << 20;
  static constexpr size_t mostqueued = 16u << 20;  // bytes of text held at most

 private:
  void drain();
  int fd_ = -1;
  std::deque<std::string> queue_;
  size_t queuedbytes_ = 0;
};
