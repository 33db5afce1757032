#include "eventloop.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "chain.h"
#include "crashline.h"
#include "command.h"
#include "loginlimit.h"
#include "passwordchecks.h"
#include "protocol.h"
#include "world.h"
#include "worldlists.h"
#include "worldlock.h"

namespace {
constexpr long receivesize = 1000;  // a message is at most 999 characters

// One datagram from the server socket, without waiting. MSG_TRUNC gives the datagram's whole
// length, so an oversized one is known and dropped.
ssize_t receive(char (&buffer)[receivesize], sockaddr_in& from) {
  socklen_t fromlength = sizeof from;
  return ::recvfrom(serversocket(), buffer, sizeof buffer, MSG_TRUNC | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from),
                    &fromlength);
}
}  // namespace

void pingpass() {
  for (long i = 1; i <= players.size(); ++i) {
    player& p = players[i];
    if (p.id != 0 && timerpassed(p.pingtimer, p.pingtimer2)) {
      sendtext(p.id, "ping");
      p.pingtimer2 = now();
    }
  }
}

bool datagramtext(const char* bytes, long length, std::string& text) {
  text.clear();
  if (length < 0 || length >= receivesize) return false;
  const void* nul = std::memchr(bytes, '\0', size_t(length));
  text.assign(bytes, nul ? static_cast<const char*>(nul) : bytes + length);
  return true;
}

bool takemessage(const sockaddr_in& from, const std::string& text) {
  const int32_t clientid = clientfor(from);
  if (clientid == 0) return false;
  if (isbanned(addresstext(from.sin_addr.s_addr))) return false;
  if (holdbehindwork(clientid, text)) return true;  // runs after the sender's password check
  command cmd = commandfrom(clientid, text);
  runchain(cmd);
  return true;
}

std::optional<std::string> eventturn(int waitms) {
  outbox box;
  if (crashing()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(waitms));
    return std::nullopt;
  }
  {
    worldhold hold;
    deferredsends deferred(box);
    CHECKPOINT();
    if (!crashing()) {
      finishpasswordwork();
      pingpass();
    }
  }
  flush(box);

  char buffer[receivesize] = {};
  sockaddr_in from{};
  ssize_t length = receive(buffer, from);
  if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
    // Nothing waiting: the turn waits for one datagram, at most `waitms`; finished password
    // work ends the wait too, and the next turn completes it.
    pollfd waits[2] = {{serversocket(), POLLIN, 0}, {passwordwakefd(), POLLIN, 0}};
    if (::poll(waits, waits[1].fd >= 0 ? 2 : 1, waitms) <= 0 || !(waits[0].revents & POLLIN)) return std::nullopt;
    length = receive(buffer, from);
  }
  std::string text;
  if (length < 0 || from.sin_family != AF_INET || !datagramtext(buffer, long(length), text)) return std::nullopt;
  bool taken = false;
  {
    worldhold hold;
    deferredsends deferred(box);
    CHECKPOINT();
    if (!crashing()) taken = takemessage(from, text);
  }
  flush(box);
  if (!taken) return std::nullopt;
  return text;
}

void eventloop(int32_t) {
  prepareerrorstack();
  usepasswordworkers(&passwordworkers(), &loginlimiter());
  for (;;) eventturn(5);
}
