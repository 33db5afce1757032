#include "udpnet.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {
constexpr size_t maxmessage = 999;
}

bool udpnet::open(const std::string& host, int port) {
  close();
  // An empty address names no server (the resolver would take it for this machine).
  if (host.empty() || port < 0 || port > 65535) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  hints.ai_protocol = IPPROTO_UDP;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) return false;
  for (addrinfo* a = found; a; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    // Beyond the system's limit for users, root may force the size; otherwise the limit holds.
    int size = wantedbuffer;
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size) != 0)
      setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    // Connected: the kernel then passes on only the server's own datagrams.
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      fd_ = fd;
      break;
    }
    ::close(fd);
  }
  freeaddrinfo(found);
  return fd_ >= 0;
}

void udpnet::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  queue_.clear();
  queuedbytes_ = 0;
}

bool udpnet::send(const std::string& text) {
  if (fd_ < 0) return false;
  size_t n = std::min(text.size(), maxmessage);
  return ::send(fd_, text.data(), n, MSG_NOSIGNAL) == ssize_t(n);
}

// Takes the datagrams waiting (a bounded number per call, so a flood cannot hold the frame);
// when the queue is full the newest are dropped, as the kernel would.
void udpnet::drain() {
  char buffer[65536];
  for (int taken = 0; taken < 20000; ++taken) {
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // none left (a refused port reports back as an error: nothing has come)
    }
    size_t length = std::min(size_t(n), maxmessage);
    if (queuedbytes_ + length > mostqueued) continue;
    queue_.emplace_back(buffer, length);
    queuedbytes_ += length;
  }
}

bool udpnet::receive(std::string& text) {
  if (fd_ < 0) return false;
  drain();
  if (queue_.empty()) return false;
  text = std::move(queue_.front());
  queue_.pop_front();
  queuedbytes_ -= text.size();
  return true;
}

int udpnet::receivebuffer() const {
  if (fd_ < 0) return 0;
  int size = 0;
  socklen_t len = sizeof size;
  return getsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, &len) == 0 ? size : 0;
}

int udpnet::localport() const {
  if (fd_ < 0) return 0;
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return 0;
  if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
  if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
  return 0;
}
