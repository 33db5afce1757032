// The wire protocol's transport: one UDP socket, one client record per sender address and
// port, and the sending of text messages with their pacing.
//
// While a thread has an outbox open (the event loop for a command, the supervisor for a
// pass), messages and pacing waits are queued in it and sent in order, waits included,
// once the world lock has been let go; so no pacing wait ever holds the world.
#pragma once
#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sender.h"
#include "table.h"

struct client {
  sockaddr_in address{};
};
extern table<client> clients;

// Opens the server's datagram socket on all local IPv4 addresses. False when it cannot.
bool openserver(int port);
void closeserver();
int serversocket();

// The client record of a sender: found by address and port, or given on its first datagram.
// There is a bounded number of records: beyond it a new sender takes over the record heard
// from least recently that no player or account is bound to (and that is not in use in the
// sense of `setclientinuse`). 0 when every record is in use: the datagram is dropped.
int32_t clientfor(const sockaddr_in& address);
// Another test of a record being in use (the commands' password work in flight).
void setclientinuse(bool (*inuse)(int32_t id));

// A client's address in the ban-list form: the four bytes of the IPv4 address in network
// order read as a little-endian signed 32-bit number, in decimal.
std::string banform(const sockaddr_in& address);

// The longest message of the protocol, in characters.
constexpr size_t maxmessage = 999;

// One message to the client record `id` (0 or an unknown record: nothing is sent), queued in
// the open outbox or else sent at once through the current sender (sender.h); a longer text
// is cut to `maxmessage`.
void sendtext(int32_t id, std::string_view text);
// A pacing wait of `ms` milliseconds between messages.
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
// Sends what `box` holds through the current sender, with its waits, and empties it.
void flush(outbox& box);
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
