// The kernel's pace of sending on loopback, lane by lane: a run of datagrams to 500 clients
// (a walk relayed to a crowded deck, four times over), split by destination into 1 to 14
// lanes that send side by side on the one socket with plain sendmmsg calls, as the server's
// lanes do. "us/datagram/lane" is what one datagram costs a lane: the lanes scale while it
// stays flat.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sendlanes.h"

namespace {

constexpr int clients = 500;
constexpr int runsper = 4;  // relays to each client in one run

int udpsocket(int buffer) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &buffer, sizeof buffer) != 0)
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
  if (::setsockopt(fd, SOL_SOCKET, SO_SNDBUFFORCE, &buffer, sizeof buffer) != 0)
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
  return fd;
}

void sendlane(int fd, const std::vector<const outgoing*>& lane) {
  constexpr size_t most = 256;
  mmsghdr headers[most];
  iovec parts[most];
  for (size_t first = 0; first < lane.size(); first += most) {
    const size_t now = std::min(most, lane.size() - first);
    for (size_t k = 0; k < now; ++k) {
      const outgoing& o = *lane[first + k];
      parts[k] = {const_cast<char*>(o.text.data()), o.text.size()};
      headers[k] = {};
      headers[k].msg_hdr.msg_name = const_cast<sockaddr_in*>(&o.to);
      headers[k].msg_hdr.msg_namelen = sizeof o.to;
      headers[k].msg_hdr.msg_iov = &parts[k];
      headers[k].msg_hdr.msg_iovlen = 1;
    }
    for (size_t done = 0; done < now;) {
      const int sent = ::sendmmsg(fd, headers + done, unsigned(now - done), 0);
      done += sent > 0 ? size_t(sent) : 1;
    }
  }
}

void drain(const std::vector<int>& fds) {
  char buffer[1024];
  for (int fd : fds)
    while (::recv(fd, buffer, sizeof buffer, 0) >= 0) {
    }
}

void BM_sendmmsglanes(benchmark::State& state) {
  const size_t lanes = size_t(state.range(0));
  const int from = udpsocket(4 << 20);
  std::vector<int> to;
  std::vector<outgoing> run;
  for (int c = 0; c < clients; ++c) {
    to.push_back(udpsocket(1 << 20));
    sockaddr_in a{};
    socklen_t length = sizeof a;
    ::getsockname(to.back(), reinterpret_cast<sockaddr*>(&a), &length);
    for (int k = 0; k < runsper; ++k) run.push_back({a, "walk" + std::to_string(c) + ",12,3,1234,metal", 0});
  }
  std::vector<const outgoing*> items;
  for (const outgoing& o : run) items.push_back(&o);
  std::vector<std::vector<const outgoing*>> split(lanes);
  splitlanes(outrun(items), split);
  lanepool pool(lanes - 1);
  for (auto _ : state) {
    pool.run(lanes, [&](size_t k) { sendlane(from, split[k]); });
    state.PauseTiming();
    drain(to);
    state.ResumeTiming();
  }
  const double datagrams = double(state.iterations()) * double(run.size());
  state.counters["datagrams/s"] = benchmark::Counter(datagrams, benchmark::Counter::kIsRate);
  state.counters["us/datagram/lane"] =
      benchmark::Counter(datagrams / double(lanes) / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (int fd : to) ::close(fd);
  ::close(from);
}
BENCHMARK(BM_sendmmsglanes)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Arg(7)->Arg(8)->Arg(10)->Arg(14)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
