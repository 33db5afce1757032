#include "shutout.h"

#include <linux/filter.h>
#include <sys/socket.h>

#include <algorithm>
#include <vector>

#include "minutelog.h"
#include "serversocket.h"

namespace {
struct barred {
  uint32_t address;  // host order
  uint16_t port;
  int64_t until;
};
// Used by the event loop alone.
std::vector<barred> list;
unsigned filtered = 0;  // the socket the filter was put on (its generation)
minutelog told("senders over their share shut out for a while");
// The kernel compiles the filter anew each time it is put, at a cost that grows with the list:
// under a crowd of senders coming and going over their shares it is put at most this often,
// so a sender is shut out, and let in, up to this much later.
constexpr int64_t refilterms = 50;
int64_t putat = -1;  // when the filter was last put; -1: never
bool stale = false;  // the list changed since

// The filter: for each sender, its address (the IP header's source) and its port (the UDP
// header's first field, where a UDP socket's filter begins), dropped when both match; every
// other datagram is kept whole.
void putfilter(int64_t nowms) {
  putat = nowms;
  stale = false;
  const int fd = serversocket();
  if (fd < 0) return;
  if (list.empty()) {
    int none = 0;
    ::setsockopt(fd, SOL_SOCKET, SO_DETACH_FILTER, &none, sizeof none);
    return;
  }
  std::vector<sock_filter> code;
  for (const barred& b : list) {
    code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, uint32_t(SKF_NET_OFF + 12)));
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, b.address, 0, 3));
    code.push_back(BPF_STMT(BPF_LD | BPF_H | BPF_ABS, 0));
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, b.port, 0, 1));
    code.push_back(BPF_STMT(BPF_RET | BPF_K, 0));
  }
  code.push_back(BPF_STMT(BPF_RET | BPF_K, 0xffffffffu));
  sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
  ::setsockopt(fd, SOL_SOCKET, SO_ATTACH_FILTER, &program, sizeof program);
}

// A socket opened anew has no filter: the list goes with the old one.
void followsocket() {
  if (filtered == socketgeneration()) return;
  list.clear();
  filtered = socketgeneration();
  putat = -1;
  stale = false;
}

void refilter(int64_t nowms) {
  if (stale && (putat < 0 || nowms - putat >= refilterms || nowms < putat)) putfilter(nowms);
}
}  // namespace

void shutout(const sockaddr_in& from, int64_t nowms, int64_t untilms) {
  followsocket();
  // A full list is left as it is, even for a sender on it (it is let in at its first time),
  // so that a crowd over its shares costs no search of the list a datagram.
  if (list.size() >= mostshutout) return;
  const uint32_t address = ntohl(from.sin_addr.s_addr);
  const uint16_t port = ntohs(from.sin_port);
  for (barred& b : list) {
    if (b.address == address && b.port == port) {
      b.until = std::max(b.until, untilms);
      return;
    }
  }
  list.push_back({address, port, untilms});
  told.add(nowms);
  stale = true;
  refilter(nowms);
}

void letin(int64_t nowms) {
  followsocket();
  const size_t before = list.size();
  std::erase_if(list, [nowms](const barred& b) { return b.until <= nowms; });
  if (list.size() != before) stale = true;
  refilter(nowms);
  told.report(nowms);
}

size_t shutoutnow() {
  followsocket();
  return list.size();
}

long shutouts() { return told.total(); }
