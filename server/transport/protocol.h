// The wire protocol's sending: text messages to client records, with their pacing, and the
// menus and lists.
//
// While a thread has an outbox open (the event loop for a command, the supervisor for a
// pass), messages and pacing waits are queued in it and handed, once the world lock has been
// let go, to the paced outbox (pacedoutbox.h): a pacing wait holds only the later messages to
// its own client, never the thread nor anyone else.
#pragma once
#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "clients.h"
#include "sender.h"
#include "serversocket.h"

// One message to the client record `id` (0 or an unknown record: nothing is sent), queued in
// the open outbox or else sent at once through the current sender (sender.h); a longer text
// is cut to `maxmessage`.
void sendtext(int32_t id, std::string_view text);
// A pacing wait of `ms` milliseconds after the message queued last, before the next message
// to that message's client. Without an open outbox the calling thread sleeps for it.
void pacewait(int ms);

using outbox = std::vector<outgoing>;

// Opens `box` as the calling thread's outbox for one scope.
class deferredsends {
 public:
  explicit deferredsends(outbox& box);
  ~deferredsends();
  deferredsends(const deferredsends&) = delete;
  deferredsends& operator=(const deferredsends&) = delete;

 private:
  outbox* previous_;
};
// Hands what `box` holds to the paced outbox, through the current sender, and empties it:
// what no wait holds goes out now.
void flush(outbox& box);
// Sends the queued messages whose waits are over (the event loop, every turn).
void sendpaced();
// How long until the next queued message is due, in microseconds; -1 when none waits.
int64_t pacedwait();
// Sends everything queued, the waits kept for at most `withinms`, the rest at once after
// that, waiting on the calling thread (the server's end, tests, drivers without an event loop).
void sendallpaced(int withinms = 1000);
// Forgets everything queued (a fresh world).
void clearpaced();
// Takes away the calling thread's outbox so that every send from here goes out at once
// (the crash handler).
void senddirectly();

// The menus of the protocol: whether "clearmenu" comes first and whether the server waits
// 1 ms after each item. `status`, when not empty, is spoken after the items and before the
// menu opens.
void sendmenu(int32_t id, std::string_view menu, const std::vector<std::string>& items, std::string_view status = {});
// The lists: "<kind> <item>" for each item, then the closing message, paced as the list
// requires. `kind` is the item keyword ("addplayer", "addskill", ...).
void sendlist(int32_t id, std::string_view kind, const std::vector<std::string>& items);
// The pacing rules themselves.
struct menupacing {
  const char* menu;
  bool clearfirst;
  bool paced;
};
struct listpacing {
  const char* kind;
  const char* closing;
  bool paced;
};
const menupacing* findmenu(std::string_view menu);
const listpacing* findlist(std::string_view kind);
