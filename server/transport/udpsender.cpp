/*
 * Sends datagrams through whatever socket serversocket gives at the time of the call, singly or in
 * batches handed to the kernel together.
 */
#include "udpsender.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "protocol.h"

void udpsender::send(const sockaddr_in& to, std::string_view text) {
  const int fd = serversocket();
  if (fd < 0) return;
  ::sendto(fd, text.data(), text.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

void udpsender::sendrun(const outgoing* first, const outgoing* last) {
  const int fd = serversocket();
  if (fd < 0) return;
  constexpr size_t most = 256;  // messages per call
  mmsghdr headers[most];
  iovec parts[most];
  // A run of 300 messages goes out as a batch of 256 and one of 44.
  while (first < last) {
    const size_t now = std::min(most, size_t(last - first));
    for (size_t k = 0; k < now; ++k) {
      const outgoing& o = first[k];
      // Text and address are pointed to, not copied, so the caller's messages must stay in place
      // until the call returns.
      parts[k] = {const_cast<char*>(o.text.data()), o.text.size()};
      headers[k] = {};
      msghdr& h = headers[k].msg_hdr;
      h.msg_name = const_cast<sockaddr_in*>(&o.to);
      h.msg_namelen = sizeof o.to;
      h.msg_iov = &parts[k];
      h.msg_iovlen = 1;
    }
    size_t done = 0;
    // sendmmsg may take only part of a batch. If it takes 10, the next call starts at header 10;
    // an error then concerns that message alone, which is skipped so the loop always moves on,
    // while an interrupted call is simply repeated.
    while (done < now) {
      int sent = ::sendmmsg(fd, headers + done, unsigned(now - done), MSG_NOSIGNAL);
      if (sent > 0) done += size_t(sent);
      else if (sent < 0 && errno == EINTR) continue;
      else ++done;  // the first of the rest was refused
    }
    first += now;
  }
}

udpsender& udp() {
  static udpsender real;
  return real;
}
