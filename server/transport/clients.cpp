#include "clients.h"

#include <cstring>

#include "clientindex.h"
#include "world.h"

table<client> clients;

namespace {
// Enough records for every player and a crowd signing in; beyond them a new sender takes over
// the record of one gone quiet.
constexpr size_t mostclients = 4096;
clientindex senders(mostclients);
bool (*extrainuse)(int32_t) = nullptr;

// Is a record still referred to? A player or account bound to it, or work of its in flight.
bool clientinuse(int32_t id) {
  for (const player& p : players)
    if (p.id == id) return true;
  for (const account& a : accounts)
    if (a.id == id) return true;
  return extrainuse && extrainuse(id);
}

// The index follows the table: after the table was emptied or filled elsewhere it is made anew.
void followtable() {
  if (senders.size() == size_t(clients.size())) return;
  senders.clear();
  for (long i = 1; i <= clients.size(); ++i) {
    bool fresh = false;
    senders.claim(clientkey(clients[i].address), nullptr, fresh);
  }
}
}  // namespace

void setclientinuse(bool (*inuse)(int32_t id)) { extrainuse = inuse; }

int32_t clientfor(const sockaddr_in& address) {
  followtable();
  bool fresh = false;
  const int32_t id = senders.claim(clientkey(address), clientinuse, fresh);
  if (id == 0) return 0;
  if (id > clients.size()) clients.append();
  if (fresh) clients[id] = client{address, {}};
  return id;
}

int32_t clientknown(const sockaddr_in& address) {
  followtable();
  return senders.find(clientkey(address));
}

std::string banform(const sockaddr_in& address) {
  uint32_t raw = 0;
  std::memcpy(&raw, &address.sin_addr.s_addr, sizeof raw);  // network order as stored
  const auto* bytes = reinterpret_cast<const unsigned char*>(&raw);
  uint32_t value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
  return std::to_string(int32_t(value));
}
