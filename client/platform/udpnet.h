// The connection over a connected UDP socket (IPv4 or IPv6, non-blocking).
#pragma once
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

 private:
  int fd_ = -1;
};
