/*
 * Sends the same login datagram over loopback UDP at a steady pace from a background thread,
 * counting what goes out and what comes back. The constructor starts the thread only for a
 * positive rate. The destructor raises the stop flag and joins, so the counters are atomic and can
 * be read while the thread still runs.
 */
#include "flood.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {
int64_t nanos() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}
}  // namespace

loginflood::loginflood(int port, double rate) {
  if (rate > 0) thread_ = std::thread([this, port, rate] { runflood(port, rate); });
}

loginflood::~loginflood() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

void loginflood::runflood(int port, double rate) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(uint16_t(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return;
  }
  const std::string text = "logacc accountload,not the password";
  const int64_t gap = int64_t(1e9 / rate);
  int64_t next = nanos();
  char buffer[1024];
  while (!stop_.load()) {
    const int64_t now = nanos();
    if (now >= next) {
      ::send(fd, text.data(), text.size(), 0);
      ++sent_;
      // The due time moves on by the gap, not from now, so a late loop sends back to back until it
      // catches up; 500 a second gives 2,000,000 ns.
      next += gap;
      continue;
    }
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, int(std::max<int64_t>(1, (next - now) / 1000000)));
    while (::recv(fd, buffer, sizeof buffer, 0) >= 0) ++answered_;
  }
  ::close(fd);
}
