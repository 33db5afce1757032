// Every message through the whole command chain, from senders of every binding, against a
// small world: one station with a console, a player online who holds both staff items, an
// account bound beside it. The first byte of an input picks the sender; the rest is the
// datagram.
#include <cstddef>
#include <cstdint>
#include <string>

#include "eventloop.h"
#include "protocol.h"
#include "scratchserver.h"
#include "world.h"

namespace {
void smallworld() {
  initworld();
  clients.clear();
  ship& station = ships.append();
  station.name = "inderion station";
  station.hull = station.maxhull = 1000;
  console& helm = station.consoles.append();
  helm.name = "helm";
  helm.functions.append("ship status");
  helm.functions.append("sensor scan");
  deck& d = station.decks.append();
  d.name = "main";
  d.maxz = 4;
  airlock& lock = station.airlocks.append();
  lock.x = 1;

  player& p = players.append();
  p.name = "ann";
  p.area = "inderion station";
  p.curship = 1;
  p.console = 1;
  p.health = p.maxhealth = 500;
  p.pingtimer = 15000;
  p.inventory.append().name = "administration staff";
  p.inventory.append().name = "builder staff";
  p.id = clientfor(loopback(40001));  // player only
  player& q = players.append(p);
  q.name = "bo";
  q.id = clientfor(loopback(40002));  // player and account
  account& a = accounts.append();
  a.name = "bo";
  a.id = q.id;
  account& b = accounts.append();
  b.name = "cy";
  b.id = clientfor(loopback(40003));  // account only
  clientfor(loopback(40004));         // bound to nothing
}
}  // namespace

// The rig is static: its working folder goes when the fuzzer exits.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static scratchserver server("/tmp/zephrin-chainfuzz-XXXXXX");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  smallworld();
  const int sender = 40001 + data[0] % 4;
  std::string text;
  if (!datagramtext(reinterpret_cast<const char*>(data + 1), long(size - 1), text)) return 0;
  outbox box;
  {
    deferredsends deferred(box);  // nothing is sent or waited for
    takemessage(loopback(sender), text);
  }
  return 0;
}
