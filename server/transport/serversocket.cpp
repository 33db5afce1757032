#include "serversocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {
int serverfd = -1;
unsigned generation = 0;

// Room for the bursts of a busy deck: a walk on a deck of 200 is 199 relays at once, and the
// datagrams of 200 clients come in while a turn sends. What comes in has more: a flood from
// many addresses at full speed (some 750,000 datagrams a second on loopback) fills 4 MB in a
// few milliseconds, and the event loop's thread may be held that long on a busy machine.
constexpr int sendbuffer = 4 << 20;
constexpr int receivebuffer = 16 << 20;

void setbuffer(int fd, int force, int plain, int size) {
  // Root may go past the system's limit; others get what the limit allows.
  if (::setsockopt(fd, SOL_SOCKET, force, &size, sizeof size) != 0)
    ::setsockopt(fd, SOL_SOCKET, plain, &size, sizeof size);
}

// One byte beyond the longest message, so that a longer datagram is known and dropped.
constexpr size_t receivesize = maxmessage + 1;
}  // namespace

bool openserver(int port) {
  closeserver();
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(uint16_t(port));
  if (port < 0 || port > 65535 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return false;
  }
  setbuffer(fd, SO_RCVBUFFORCE, SO_RCVBUF, receivebuffer);
  setbuffer(fd, SO_SNDBUFFORCE, SO_SNDBUF, sendbuffer);
  serverfd = fd;
  ++generation;
  return true;
}

void closeserver() {
  if (serverfd >= 0) ::close(serverfd);
  serverfd = -1;
}

int serversocket() { return serverfd; }

unsigned socketgeneration() { return generation; }

bool datagramtext(const char* bytes, long length, std::string& text) {
  text.clear();
  if (length < 0 || size_t(length) > maxmessage) return false;
  const void* nul = std::memchr(bytes, '\0', size_t(length));
  text.assign(bytes, nul ? static_cast<const char*>(nul) : bytes + length);
  return true;
}

size_t readsocket(std::vector<received>& into) {
  constexpr size_t batch = readbatch;
  if (serverfd < 0) return 0;
  static char buffers[batch][receivesize];
  mmsghdr headers[batch];
  iovec parts[batch];
  sockaddr_in from[batch];
  for (size_t k = 0; k < batch; ++k) {
    parts[k] = {buffers[k], receivesize};
    headers[k] = {};
    headers[k].msg_hdr.msg_name = &from[k];
    headers[k].msg_hdr.msg_namelen = sizeof from[k];
    headers[k].msg_hdr.msg_iov = &parts[k];
    headers[k].msg_hdr.msg_iovlen = 1;
  }
  const int got = ::recvmmsg(serverfd, headers, unsigned(batch), MSG_DONTWAIT, nullptr);
  if (got <= 0) return 0;
  for (int k = 0; k < got; ++k) {
    const msghdr& h = headers[k].msg_hdr;
    // MSG_TRUNC set: the datagram was longer than the buffer, so longer than any message.
    if ((h.msg_flags & MSG_TRUNC) || h.msg_namelen != sizeof(sockaddr_in) || from[k].sin_family != AF_INET) continue;
    received r;
    r.from = from[k];
    if (datagramtext(buffers[k], long(headers[k].msg_len), r.text)) into.push_back(std::move(r));
  }
  return size_t(got);
}
