#include "eventloop.h"

#include <netinet/in.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>
#include <thread>

#include "chain.h"
#include "crashline.h"
#include "command.h"
#include "incoming.h"
#include "loginlimit.h"
#include "passwordchecks.h"
#include "protocol.h"
#include "udpsender.h"
#include "world.h"
#include "worldlists.h"
#include "worldlock.h"

void pingpass() {
  // One reading of the clock for the pass: every turn makes it, so on a crowded server it is
  // a clock reading a player a turn otherwise.
  const int64_t at = now();
  for (long i = 1; i <= players.size(); ++i) {
    player& p = players[i];
    if (p.id != 0 && timerpassed(p.pingtimer, p.pingtimer2, at)) {
      sendtext(p.id, "ping");
      p.pingtimer2 = at;
    }
  }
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

std::vector<std::string> eventturn(int waitms) {
  outbox box;
  if (crashing()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(waitms));
    return {};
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
  sendpaced();

  if (!readincoming()) {
    // Nothing to take: the turn waits for one datagram, at most `waitms` and no longer than
    // the next paced message is due; finished password work ends the wait too, and the next
    // turn completes it.
    const int64_t paced = pacedwait();
    const int64_t waitus = paced < 0 ? int64_t(waitms) * 1000 : std::min<int64_t>(paced, int64_t(waitms) * 1000);
    const timespec wait{time_t(waitus / 1000000), long(waitus % 1000000) * 1000};
    pollfd waits[2] = {{serversocket(), POLLIN, 0}, {passwordwakefd(), POLLIN, 0}};
    if (::ppoll(waits, waits[1].fd >= 0 ? 2 : 1, &wait, nullptr) <= 0 || !(waits[0].revents & POLLIN)) {
      sendpaced();
      return {};
    }
    if (!readincoming()) return {};
  }
  // What was read runs now, the signed-in senders' first, up to a bound: under a flood the
  // reading of the socket, which every turn pays, is shared by many commands, not paid again
  // for each.
  std::vector<std::string> taken;
  {
    worldhold hold;
    deferredsends deferred(box);
    CHECKPOINT();
    received next;
    while (!crashing() && taken.size() < mostcommandsaturn && nextincoming(next))
      if (takemessage(next.from, next.text)) taken.push_back(std::move(next.text));
  }
  flush(box);
  return taken;
}

void eventloop(int32_t) {
  prepareerrorstack();
  usepasswordworkers(&passwordworkers(), &loginlimiter());
  whilesending(&readmore);
  for (;;) eventturn(5);
}
