#include "udpsender.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

#include "sendlanes.h"
#include "serversocket.h"

namespace {

// Runs shorter than this many messages a lane go out on the calling thread alone: waking the
// lanes would cost more than it saves.
constexpr size_t perlane = 24;

// The messages `items` through as few sendmmsg calls as the kernel takes.
void sendall(int fd, const outgoing* const* items, size_t count) {
  constexpr size_t most = 256;  // messages per call
  mmsghdr headers[most];
  iovec parts[most];
  while (count > 0) {
    const size_t now = std::min(most, count);
    for (size_t k = 0; k < now; ++k) {
      const outgoing& o = *items[k];
      parts[k] = {const_cast<char*>(o.text.data()), o.text.size()};
      headers[k] = {};
      msghdr& h = headers[k].msg_hdr;
      h.msg_name = const_cast<sockaddr_in*>(&o.to);
      h.msg_namelen = sizeof o.to;
      h.msg_iov = &parts[k];
      h.msg_iovlen = 1;
    }
    size_t done = 0;
    while (done < now) {
      int sent = ::sendmmsg(fd, headers + done, unsigned(now - done), MSG_NOSIGNAL);
      if (sent > 0) done += size_t(sent);
      else if (sent < 0 && errno == EINTR) continue;
      else ++done;  // the first of the rest was refused
    }
    items += now;
    count -= now;
  }
}

// The lanes and their split stay to the process's very end, never destroyed under a thread
// still sending while the process exits.
struct lanes {
  lanepool pool{machinelanes(std::thread::hardware_concurrency()) - 1};
  std::mutex lock;  // over `split`: one run in the lanes at a time
  std::vector<std::vector<const outgoing*>> split;
};
lanes& thelanes() {
  static lanes* const kept = new lanes;
  return *kept;
}

thread_local void (*meanwhile)() = nullptr;

}  // namespace

void udpsender::send(const sockaddr_in& to, std::string_view text) {
  const int fd = serversocket();
  if (fd < 0) return;
  ::sendto(fd, text.data(), text.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

void udpsender::sendrun(outrun run) {
  const int fd = serversocket();
  if (fd < 0 || run.empty()) return;
  const size_t count = run.size();
  const size_t lanecount = std::min(thelanes().pool.lanes(), count / perlane);
  std::unique_lock<std::mutex> inlanes;
  if (lanecount > 1) inlanes = std::unique_lock<std::mutex>(thelanes().lock, std::try_to_lock);
  if (!inlanes.owns_lock()) {
    // Alone on this thread; another thread's run may be in the lanes meanwhile.
    sendall(fd, run.data(), run.size());
    return;
  }
  std::vector<std::vector<const outgoing*>>& split = thelanes().split;
  split.resize(lanecount);
  splitlanes(run, split);
  thelanes().pool.run(
      lanecount, [fd, &split](size_t k) { sendall(fd, split[k].data(), split[k].size()); }, meanwhile);
}

void whilesending(void (*work)()) { meanwhile = work; }

udpsender& udp() {
  static udpsender real;
  return real;
}
