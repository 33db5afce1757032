// The load tool's sockets to the server: UDP, each bound to a loopback address and connected
// to the server on 127.0.0.1, and the taking of what they received.
#pragma once
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

// Binds `fd` to address `from` (host order; the kernel picks the port) and connects it to the
// server on `port`; gives `fd`, or closes it and gives -1.
inline int connectfrom(int fd, uint32_t from, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(from);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(uint16_t(port));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Takes whatever waits on nonblocking socket `fd`; gives how many datagrams that was.
inline long drainsocket(int fd) {
  char buffer[1024];
  long n = 0;
  while (::recv(fd, buffer, sizeof buffer, 0) >= 0) ++n;
  return n;
}
