#include "spam.h"

#include <poll.h>
#include <sys/socket.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <vector>

int64_t spamclock() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

namespace {
// Takes what is waiting on `fd`; the number of datagrams other than the walkers' relays, the
// server's pings and the station's engine sound, which every player on the deck gets.
long takeall(int fd) {
  char buffer[1024];
  long n = 0;
  ssize_t got;
  while ((got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) >= 0) {
    const bool relay = got >= 4 && std::memcmp(buffer, "walk", 4) == 0;
    const bool ping = got == 4 && std::memcmp(buffer, "ping", 4) == 0;
    const bool engine = got >= 6 && std::memcmp(buffer, "engine", 6) == 0;
    if (!relay && !ping && !engine) ++n;
  }
  return n;
}
}  // namespace

spammer::spammer(int fd, std::string text, double rate, double delayms, double seconds) : fd_(fd) {
  thread_ = std::thread([this, text, rate, delayms, seconds] { runspam(text, rate, delayms, seconds); });
}

spammer::~spammer() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

void spammer::finish(int quietms) {
  while (ended_.load() == 0 && !stop_.load()) ::poll(nullptr, 0, 5);
  constexpr int64_t longest = 20000000000;  // ns after the spam's end
  for (;;) {
    const int64_t quiet = spamclock() - std::max(ended_.load(), last_.load());
    if (quiet > int64_t(quietms) * 1000000 || spamclock() - ended_.load() > longest) break;
    ::poll(nullptr, 0, 10);
  }
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

void spammer::runspam(std::string text, double rate, double delayms, double seconds) {
  const int64_t start = spamclock() + int64_t(delayms * 1e6);
  const int64_t end = start + int64_t(seconds * 1e9);
  const int64_t gap = rate > 0 ? int64_t(1e9 / rate) : 0;
  int64_t next = start;
  auto take = [this] {
    if (long n = takeall(fd_)) {
      received_ += n;
      last_.store(spamclock());
    }
  };
  while (!stop_.load() && spamclock() < start) {
    take();
    ::poll(nullptr, 0, 1);
  }
  for (int64_t now = spamclock(); !stop_.load() && now < end; now = spamclock()) {
    if (now >= next) {
      ::send(fd_, text.data(), text.size(), 0);
      ++sent_;
      next += gap;
      if ((sent_.load() & 63) == 0) take();
      continue;
    }
    take();
    const int64_t left = std::min<int64_t>(next - now, 1000000);
    timespec pause{0, long(left)};
    nanosleep(&pause, nullptr);
  }
  ended_.store(spamclock());
  while (!stop_.load()) {
    take();
    pollfd p{fd_, POLLIN, 0};
    ::poll(&p, 1, 5);
  }
}

menuprobe probemenu(int asker, int other, int waitms) {
  takeall(asker);
  takeall(other);
  menuprobe m;
  const std::string ask = "copyplayer", probe = "options toggle chat channel";
  std::vector<int64_t> pending;  // when each unanswered probe went out, in order
  std::vector<float> latencies;
  const int64_t start = spamclock();
  const int64_t deadline = start + int64_t(waitms) * 1000000;
  ::send(asker, ask.data(), ask.size(), 0);
  int64_t nextprobe = start, closed = 0;
  char buffer[1024];
  while (spamclock() < deadline && (closed == 0 || !pending.empty())) {
    int64_t now = spamclock();
    if (closed == 0 && now >= nextprobe) {
      ::send(other, probe.data(), probe.size(), 0);
      pending.push_back(spamclock());
      nextprobe += 2000000;
    }
    ssize_t n;
    while ((n = ::recv(asker, buffer, sizeof buffer, MSG_DONTWAIT)) >= 0) {
      if (n >= 8 && std::memcmp(buffer, "addcopy ", 8) == 0) ++m.items;
      if (n == 8 && std::memcmp(buffer, "copymenu", 8) == 0) closed = spamclock();
    }
    while ((n = ::recv(other, buffer, sizeof buffer, MSG_DONTWAIT)) >= 0) {
      if (n < 7 || std::memcmp(buffer, "status ", 7) != 0 || pending.empty()) continue;
      latencies.push_back(float(double(spamclock() - pending.front()) / 1e6));
      pending.erase(pending.begin());
    }
    pollfd p[2] = {{asker, POLLIN, 0}, {other, POLLIN, 0}};
    ::poll(p, 2, 1);
  }
  m.menums = closed ? double(closed - start) / 1e6 : 0;
  m.replies = long(latencies.size());
  if (!latencies.empty()) {
    std::sort(latencies.begin(), latencies.end());
    m.p50ms = latencies[latencies.size() / 2];
    m.maxms = latencies.back();
  }
  return m;
}
