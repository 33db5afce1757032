#include "walkers.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "drain.h"
#include "loadworld.h"
#include "loopback.h"

namespace {

int64_t nanos() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// With 500,000 ns left this sleeps 400,000 and spins through the rest, because nanosleep may
// return late; 200,000 ns or less is only spun.
void sleepuntil(int64_t when) {
  for (;;) {
    int64_t left = when - nanos();
    if (left <= 0) return;
    if (left > 200000) {
      timespec t{0, long(left - 100000)};
      nanosleep(&t, nullptr);
    }
  }
}

int opensocket(int port) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  int size = 8 << 20;
  // Root may go past the system's buffer limit; others get what the limit allows.
  if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &size, sizeof size) != 0)
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  return connectfrom(fd, INADDR_LOOPBACK, port);
}

void sendtext(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), 0); }

// Waits until socket `fd` receives `text`, at most until `deadline` (nanos).
bool awaittext(int fd, const std::string& text, int64_t deadline) {
  char buffer[1024];
  while (nanos() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    ssize_t n;
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) >= 0)
      if (size_t(n) == text.size() && std::memcmp(buffer, text.data(), text.size()) == 0) return true;
  }
  return false;
}

// Which command a received message answers, or -1. A walk relay carries the command's number
// in its step-sound field; a toggle reply is matched in order with the walker's commands.
long commandof(const char* text, size_t length, load kind, long walker, long walkers, std::vector<long>& next) {
  if (kind == load::toggle) {
    if (length < 7 || std::memcmp(text, "status ", 7) != 0) return -1;
    // Replies carry no number, so each walker's are counted from 0. With 10 walkers, the third
    // reply on the socket at index 4 belongs to command 2 * 10 + 4 = 24, matching how run deals
    // commands out in turn.
    return next[size_t(walker)]++ * walkers + walker;
  }
  if (length < 4 || std::memcmp(text, "walk", 4) != 0) return -1;
  const char* end = text + length;
  const char* p = text;
  // Stops just past the third comma, so walk5,0,0,37,metal yields 37. Without digits there,
  // from_chars leaves number at -1.
  for (int commas = 0; commas < 3 && p < end; ++p)
    if (*p == ',') ++commas;
  long number = -1;
  std::from_chars(p, end, number);
  return number;
}

struct runstate {
  load kind;
  long walkers;
  long commands;
  std::unique_ptr<std::atomic<int64_t>[]> sent;  // when each command went out (0: not yet)
  std::vector<uint16_t> answers;                 // relays or replies per command
  std::vector<float> latencies;                  // ms, one per message received
  std::vector<long> next;                        // toggle replies matched so far per walker
  std::atomic<bool> sending{true};
  int64_t last = 0;    // when the last message came
  int64_t cutoff = 0;  // commands sent before it are timed in lastbefore
  int64_t lastbefore = 0;
};

void receiveall(walkers& w, runstate& s, int drainms) {
  int ep = ::epoll_create1(0);
  for (size_t i = 0; i < w.sockets.size(); ++i) {
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.u64 = i;
    ::epoll_ctl(ep, EPOLL_CTL_ADD, w.sockets[i], &e);
  }
  constexpr int batch = 64;
  static char buffers[batch][1024];
  mmsghdr headers[batch];
  iovec vectors[batch];
  epoll_event events[256];
  const long expected = s.commands * (s.kind == load::walk ? s.walkers - 1 : 1);
  long received = 0;
  drainwait drained(int64_t(drainms) * 1000000, 20000000000);
  for (;;) {
    if (drained.over(s.sending.load(), received >= expected, s.last, nanos())) break;
    int n = ::epoll_wait(ep, events, 256, 20);
    for (int k = 0; k < n; ++k) {
      const long walker = long(events[k].data.u64);
      for (;;) {
        for (int b = 0; b < batch; ++b) {
          vectors[b] = {buffers[b], sizeof buffers[b]};
          headers[b] = {};
          headers[b].msg_hdr.msg_iov = &vectors[b];
          headers[b].msg_hdr.msg_iovlen = 1;
        }
        int got = ::recvmmsg(w.sockets[size_t(walker)], headers, batch, MSG_DONTWAIT, nullptr);
        if (got <= 0) break;
        const int64_t t = nanos();
        for (int b = 0; b < got; ++b) {
          long c = commandof(buffers[b], headers[b].msg_len, s.kind, walker, s.walkers, s.next);
          if (c < 0 || c >= s.commands) continue;
          int64_t at = s.sent[size_t(c)].load(std::memory_order_acquire);
          if (at == 0) continue;
          s.latencies.push_back(float(double(t - at) / 1e6));
          ++s.answers[size_t(c)];
          ++received;
          s.last = t;
          if (at < s.cutoff) s.lastbefore = t;
        }
        if (got < batch) break;
      }
    }
  }
  ::close(ep);
}

}  // namespace

// CPU seconds (user + system) process `pid` has used so far; 0 when it cannot be read.
double cpuseconds(int pid) {
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return 0;
  char buffer[1024] = {};
  size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
  std::fclose(f);
  const char* p = std::strrchr(buffer, ')');  // the name may hold blanks; fields follow it
  if (!p || size_t(p - buffer) >= n) return 0;
  unsigned long long utime = 0, stime = 0;
  // p + 2 is field 3, the state. Eleven fields are skipped, which leaves utime and stime, fields
  // 14 and 15, counted in clock ticks.
  if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2) return 0;
  return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

double idlecpu(int pid, double seconds) {
  const double before = cpuseconds(pid);
  const int64_t start = nanos();
  sleepuntil(start + int64_t(seconds * 1e9));
  return (cpuseconds(pid) - before) / (double(nanos() - start) / 1e9);
}

namespace {

// nth_element puts the wanted value in place without a full sort, reordering v on the way. Nine
// samples with q 0.5 give index 4; the min keeps a q of 1 inside the vector.
double percentile(std::vector<float>& v, double q) {
  if (v.empty()) return 0;
  size_t k = std::min(v.size() - 1, size_t(q * double(v.size())));
  std::nth_element(v.begin(), v.begin() + long(k), v.end());
  return v[k];
}

}  // namespace

bool enterall(walkers& w, int port, int count, int waitms) {
  const int64_t deadline = nanos() + int64_t(waitms) * 1000000;
  constexpr int group = 16;  // sign-ins in flight at once
  // The world's account holds its password in clear and the first login writes it back hashed;
  // a login checked meanwhile against the clear one fails. So the first sign-in goes alone.
  for (int first = 1, last = 1; first <= count; first = last + 1, last = std::min(count, first + group - 1)) {
    for (int i = first; i <= last; ++i) {
      int fd = opensocket(port);
      if (fd < 0) return false;
      w.sockets.push_back(fd);
      sendtext(fd, "logacc accountload,load");
      sendtext(fd, "setname " + walkername(i));
    }
    for (int i = first; i <= last; ++i)
      if (!awaittext(w.sockets[size_t(i - 1)], "playerload " + walkername(i), deadline)) return false;
  }
  for (int fd : w.sockets) drainsocket(fd);
  return true;
}

void closeall(walkers& w) {
  for (int fd : w.sockets) ::close(fd);
  w.sockets.clear();
}

int64_t runstart() { return nanos() + 20000000; }

runresult run(walkers& w, load kind, double rate, double seconds, int drainms, int server, int64_t cutoff) {
  for (int fd : w.sockets) drainsocket(fd);
  runstate s;
  s.cutoff = cutoff;
  s.kind = kind;
  s.walkers = long(w.sockets.size());
  s.commands = long(double(s.walkers) * rate * seconds);
  s.sent = std::make_unique<std::atomic<int64_t>[]>(size_t(s.commands));
  for (long c = 0; c < s.commands; ++c) s.sent[size_t(c)].store(0);
  s.answers.assign(size_t(s.commands), 0);
  s.latencies.reserve(size_t(s.commands) * size_t(kind == load::walk ? s.walkers - 1 : 1));
  s.next.assign(size_t(s.walkers), 0);

  const double cpubefore = cpuseconds(server);
  const int64_t cpustart = nanos();
  std::thread receiver([&] { receiveall(w, s, drainms); });
  const double gap = 1e9 / (double(s.walkers) * rate);  // between two commands of the whole crowd
  const int64_t start = runstart();
  for (long c = 0; c < s.commands; ++c) {
    const long walker = c % s.walkers;
    sleepuntil(start + int64_t(double(c) * gap));
    std::string text = kind == load::walk ? "walk" + std::to_string(walker + 1) + ",0,0," + std::to_string(c) + ",metal"
                                          : std::string("options toggle chat channel");
    s.sent[size_t(c)].store(nanos(), std::memory_order_release);
    sendtext(w.sockets[size_t(walker)], text);
  }
  s.sending.store(false);
  receiver.join();
  const double cpuafter = cpuseconds(server);
  const int64_t cpuend = nanos();

  runresult r;
  r.commands = s.commands;
  r.expected = s.commands * (kind == load::walk ? s.walkers - 1 : 1);
  r.received = long(s.latencies.size());
  r.handled = long(std::count_if(s.answers.begin(), s.answers.end(), [](uint16_t a) { return a > 0; }));
  r.seconds = s.last > start ? double(s.last - start) / 1e9 : 0;
  r.handledrate = r.seconds > 0 ? double(r.handled) / r.seconds : 0;
  r.p50ms = percentile(s.latencies, 0.50);
  r.p99ms = percentile(s.latencies, 0.99);
  r.servercpu = cpuafter - cpubefore;
  r.cpuwall = double(cpuend - cpustart) / 1e9;
  r.lastbefore = s.lastbefore;
  r.maxms = s.latencies.empty() ? 0 : *std::max_element(s.latencies.begin(), s.latencies.end());
  return r;
}
