// The real sender: datagrams through the server socket (serversocket.h). While no
// socket is open nothing is sent.
#pragma once
#include "sender.h"

class udpsender : public sender {
 public:
  void send(const sockaddr_in& to, std::string_view text) override;
  // As few system calls as the kernel takes: its work per datagram is most of what a relay
  // costs. A message the kernel refuses is skipped, as a lone send would be. A long run goes
  // out in lanes side by side (sendlanes.h); each client's messages keep their order.
  void sendrun(outrun run) override;
};

// The process's one UDP sender.
udpsender& udp();

// Work the calling thread does while its run's other lanes still send (nullptr: none): the
// event loop's thread goes on reading the socket, so that no burst of datagrams coming in
// while a crowded deck's relays go out outgrows the socket's buffer.
void whilesending(void (*work)());
