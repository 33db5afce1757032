// The connection to the server: one UDP socket connected to the server's address, so only
// that server's datagrams are ever received. One datagram is one message of text.
#pragma once
#include <string>

class netlink {
 public:
  virtual ~netlink() = default;
  // Prepares the network layer (start-up); false when it cannot be used.
  virtual bool initnetwork() = 0;
  // Resolves the host (a name or an address) and connects a socket to host:port, closing any
  // earlier one. False when the host is empty or cannot be resolved, or the socket not opened.
  virtual bool open(const std::string& host, int port) = 0;
  virtual bool isopen() const = 0;
  virtual void close() = 0;
  // Sends one message (at most 999 characters are sent). False when nothing was sent.
  virtual bool send(const std::string& text) = 0;
  // Takes the next datagram without waiting. False when none is waiting.
  virtual bool receive(std::string& text) = 0;
};
