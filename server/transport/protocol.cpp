#include "protocol.h"

#include "clientindex.h"
#include "world.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

table<client> clients;

namespace {
int serverfd = -1;
thread_local outbox* openbox = nullptr;

// Room for the bursts of a busy deck: a walk on a deck of 200 is 199 relays at once, and the
// datagrams of 200 clients come in while a turn sends.
constexpr int socketbuffer = 4 << 20;

void setbuffer(int fd, int force, int plain) {
  // Root may go past the system's limit; others get what the limit allows.
  if (::setsockopt(fd, SOL_SOCKET, force, &socketbuffer, sizeof socketbuffer) != 0)
    ::setsockopt(fd, SOL_SOCKET, plain, &socketbuffer, sizeof socketbuffer);
}

bool iswait(const outgoing& o) { return o.wait > 0 && o.text.empty(); }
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
  setbuffer(fd, SO_RCVBUFFORCE, SO_RCVBUF);
  setbuffer(fd, SO_SNDBUFFORCE, SO_SNDBUF);
  serverfd = fd;
  return true;
}

void closeserver() {
  if (serverfd >= 0) ::close(serverfd);
  serverfd = -1;
}

int serversocket() { return serverfd; }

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
  if (fresh) clients[id] = client{address};
  return id;
}

std::string banform(const sockaddr_in& address) {
  uint32_t raw = 0;
  std::memcpy(&raw, &address.sin_addr.s_addr, sizeof raw);  // network order as stored
  const auto* bytes = reinterpret_cast<const unsigned char*>(&raw);
  uint32_t value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
  return std::to_string(int32_t(value));
}

void sendtext(int32_t id, std::string_view text) {
  const client* to = clients.find(id);
  if (!to) return;
  text = text.substr(0, maxmessage);
  if (openbox) openbox->push_back({to->address, std::string(text), 0});
  else currentsender().send(to->address, text);
}

void pacewait(int ms) {
  if (ms <= 0) return;
  if (openbox) openbox->push_back({{}, {}, ms});
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

deferredsends::deferredsends(outbox& box) : previous_(openbox) { openbox = &box; }
deferredsends::~deferredsends() { openbox = previous_; }

void flush(outbox& box) {
  const outgoing* next = box.data();
  const outgoing* end = next + box.size();
  while (next < end) {
    if (iswait(*next)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(next->wait));
      ++next;
      continue;
    }
    const outgoing* runend = next;
    while (runend < end && !iswait(*runend)) ++runend;
    currentsender().sendrun(next, runend);
    next = runend;
  }
  box.clear();
}

void senddirectly() { openbox = nullptr; }

namespace {
// Every menu the server opens on a client.
// clang-format off
const menupacing menus[] = {
    {"upgrade", true, true},       {"weapupgrade", true, true}, {"itembuy", false, false},
    {"options", true, true},       {"shields", true, true},     {"easy", true, true},
    {"repsystem", true, true},     {"repship", true, true},     {"renameship", true, true},
    {"sellship", true, true},      {"security", false, true},   {"removeowner", true, true},
    {"addplayer", true, true},     {"unloadship", false, false}, {"loadship", false, false},
    {"boardothership", true, false}, {"systemscan", false, false}, {"ban", false, false},
    {"policyread", false, false},  {"delplayer", false, false},
};
// clang-format on
// Every list the server sends, with the message that closes it.
// clang-format off
const listpacing lists[] = {
    {"addplayer", "playermenu", true},    {"addskill", "skillmenu", false},
    {"addcopy", "copymenu", true},        {"addview", "viewmenu", true},
    {"addinventory", "inventorymenu", false}, {"addship", "shipmenu", false},
    {"addfunction", "functionmenu", true}, {"adddockship", "dockshipmenu", true},
    {"addtarget", "targetmenu", false},   {"adddeck", "deckmenu", false},
    {"addobject", "objectmenu", true},
};
// clang-format on
const menupacing unknownmenu{"", true, false};
}  // namespace

const menupacing* findmenu(std::string_view menu) {
  for (const menupacing& m : menus)
    if (menu == m.menu) return &m;
  return nullptr;
}

const listpacing* findlist(std::string_view kind) {
  for (const listpacing& l : lists)
    if (kind == l.kind) return &l;
  return nullptr;
}

void sendmenu(int32_t id, std::string_view menu, const std::vector<std::string>& items, std::string_view status) {
  const menupacing* pacing = findmenu(menu);
  if (!pacing) pacing = &unknownmenu;
  if (pacing->clearfirst) sendtext(id, "clearmenu");
  for (const std::string& item : items) {
    sendtext(id, "addmenuitem " + item);
    if (pacing->paced) pacewait(1);
  }
  if (!status.empty()) sendtext(id, "status " + std::string(status));
  sendtext(id, "multimenu " + std::string(menu));
}

void sendlist(int32_t id, std::string_view kind, const std::vector<std::string>& items) {
  const listpacing* pacing = findlist(kind);
  for (const std::string& item : items) {
    sendtext(id, std::string(kind) + " " + item);
    if (pacing && pacing->paced) pacewait(1);
  }
  if (pacing) sendtext(id, pacing->closing);
}
