#include "flood.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "loopback.h"

namespace {
int64_t nanos() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void sleepuntil(int64_t when) {
  const int64_t left = when - nanos();
  if (left <= 50000) return;  // a sender behind its pace catches up at once
  const int64_t sleep = left - 20000;
  timespec t{time_t(sleep / 1000000000), long(sleep % 1000000000)};
  nanosleep(&t, nullptr);
}

// Crowd sender `i`'s own address: 127.10.<i / 250>.<i % 250 + 1>, all on the loopback device.
uint32_t crowdaddress(size_t i) {
  return 127u << 24 | 10u << 16 | uint32_t(i / 250 % 256) << 8 | uint32_t(i % 250 + 1);
}

int crowdsocket(size_t i, int port) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  return connectfrom(fd, crowdaddress(i), port);
}

// Each kind's name on the command line and the text its senders send.
struct floodkind {
  floodtext kind;
  const char* name;
  const char* text;
};
const std::string garbagetext = "zq#!" + std::string(60, 'x') + " no command begins so";
const floodkind kinds[] = {
    {floodtext::connecting, "connecting", "connecting"},
    {floodtext::garbage, "garbage", garbagetext.c_str()},
    {floodtext::logins, "logins", "logacc accountload,not the password"},
};

const floodkind& kindof(floodtext kind) {
  for (const floodkind& k : kinds)
    if (k.kind == kind) return k;
  return kinds[0];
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
  const std::string text = kindof(floodtext::logins).text;
  const int64_t gap = int64_t(1e9 / rate);
  int64_t next = nanos();
  while (!stop_.load()) {
    const int64_t now = nanos();
    if (now >= next) {
      ::send(fd, text.data(), text.size(), 0);
      ++sent_;
      next += gap;
      continue;
    }
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, int(std::max<int64_t>(1, (next - now) / 1000000)));
    answered_ += drainsocket(fd);
  }
  ::close(fd);
}

bool floodtextnamed(const std::string& name, floodtext& kind) {
  for (const floodkind& k : kinds) {
    if (name == k.name) {
      kind = k.kind;
      return true;
    }
  }
  return false;
}

const char* floodtextname(floodtext kind) { return kindof(kind).name; }

crowdflood::crowdflood(int port, const crowdplan& plan) : plan_(plan), text_(kindof(plan.kind).text) {
  if (plan_.senders <= 0) return;
  for (size_t i = 0; i < size_t(plan_.senders); ++i) {
    const int fd = crowdsocket(i, port);
    if (fd < 0) {
      finish();
      return;
    }
    sockets_.push_back(fd);
  }
  ready_ = true;
  start_ = nanos() + int64_t(plan_.delayms * 1e6);
  const size_t threads = size_t(std::clamp(plan_.threads, 1, plan_.senders));
  for (size_t t = 0; t < threads; ++t) {
    const size_t first = sockets_.size() * t / threads, last = sockets_.size() * (t + 1) / threads;
    threads_.emplace_back([this, first, last] { runthread(first, last, plan_.rate); });
  }
}

crowdflood::~crowdflood() {
  stop_.store(true);
  finish();
}

void crowdflood::finish() {
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
  for (int fd : sockets_) ::close(fd);
  sockets_.clear();
}

void crowdflood::runthread(size_t first, size_t last, double rate) {
  const size_t count = last - first;
  if (count == 0) return;
  const int64_t end = start_ + int64_t(plan_.seconds * 1e9);
  // The thread's senders take turns, one datagram each, spread evenly over the thread's pace.
  const double gap = rate > 0 ? 1e9 / (rate * double(count)) : 0;
  sleepuntil(start_);
  long sent = 0, answered = 0;
  for (uint64_t k = 0; !stop_.load(std::memory_order_relaxed); ++k) {
    const int64_t due = start_ + int64_t(double(k) * gap);
    if (due >= end || (gap == 0 && (k & 255) == 0 && nanos() >= end)) break;
    if (gap > 0) sleepuntil(due);
    const int fd = sockets_[first + k % count];
    if (::send(fd, text_.data(), text_.size(), 0) >= 0) ++sent;
    answered += drainsocket(fd);
  }
  for (size_t i = first; i < last; ++i) answered += drainsocket(sockets_[i]);
  sent_ += sent;
  answered_ += answered;
}
