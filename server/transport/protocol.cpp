/*
 * Turns messages for client ids into datagrams or queue entries. sendtext and pacewait write to
 * the calling thread's open outbox, or send and sleep directly when there is none. flush passes a
 * filled outbox to the one paced outbox of the process; after that sendpaced has to be called
 * again and again, and pacedwait tells how long the caller may sleep in between. sendmenu and
 * sendlist are built on sendtext and pacewait, with two tables deciding which of them are paced.
 */
#include "protocol.h"

#include <chrono>
#include <thread>

#include "pacedoutbox.h"

namespace {
// Set per thread, so opening an outbox on one thread leaves the sends of the others as they were.
thread_local outbox* openbox = nullptr;

int64_t steadyns() {
  using namespace std::chrono;
  return int64_t(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

pacedoutbox& paced() {
  static pacedoutbox* const kept = new pacedoutbox(steadyns);
  return *kept;  // kept to the process's end, never destroyed under a thread still sending
}
}  // namespace

void sendtext(int32_t id, std::string_view text) {
  const client* to = clients.find(id);
  if (!to) return;
  // substr stops at the end of a shorter text, so this cuts only what is longer than maxmessage.
  text = text.substr(0, maxmessage);
  if (openbox) openbox->push_back({to->address, std::string(text), 0});
  else currentsender().send(to->address, text);
}

void pacewait(int ms) {
  if (ms <= 0) return;
  // The wait takes its address from the last entry of the outbox, so it has to follow its message
  // directly: after texts to A and then B it holds B, not A.
  if (!openbox) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  else if (!openbox->empty()) openbox->push_back({openbox->back().to, {}, ms});
  // else there is nothing before it to pace
}

// Scopes may nest: the outer outbox is back when the inner scope ends. Ending a scope sends
// nothing; what was collected stays in `box` until flush is called on it, so `box` must outlive
// the scope.
deferredsends::deferredsends(outbox& box) : previous_(openbox) { openbox = &box; }
deferredsends::~deferredsends() { openbox = previous_; }

void flush(outbox& box) {
  if (!box.empty()) paced().flush(box, currentsender());
  // Cleared last, because the messages sent at once are read from `box` itself.
  box.clear();
}

void sendpaced() { paced().senddue(currentsender()); }

int64_t pacedwait() {
  const int64_t due = paced().nextdue();
  if (due < 0) return -1;
  const int64_t now = steadyns();
  // Rounded up: 1500 ns gives 2 us. Rounding down would turn 500 ns into 0 and have the caller
  // look for due messages before there are any.
  return due > now ? (due - now + 999) / 1000 : 0;
}

void sendallpaced(int withinms) { paced().sendall(currentsender(), withinms); }

void clearpaced() { paced().clear(); }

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

// The name must match exactly. The result points into a constant table and stays valid; nullptr
// means the menu is not listed.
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
  // A menu that is not listed is cleared first and not paced.
  if (!pacing) pacing = &unknownmenu;
  if (pacing->clearfirst) sendtext(id, "clearmenu");
  // For "upgrade" with items a and b the client gets clearmenu, item a, item b and multimenu, with
  // 1 ms held after both items.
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
  // The closing message goes out even when `items` is empty. A kind that is not listed gets its
  // items unpaced and no closing message.
  if (pacing) sendtext(id, pacing->closing);
}
