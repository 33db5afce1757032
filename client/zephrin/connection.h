// The one server connection: a UDP socket connected to the server the user typed, so only
// its datagrams are received. One datagram is one message of at most 999 characters.
#pragma once
#include <string>
#include <string_view>

#include "clientstate.h"

// The longest message either side reads; a longer datagram is cut to it.
constexpr size_t longestmessage = 999;

// In the game the server pings every 15 s: after this long without a datagram it is gone.
constexpr int64_t serversilencelimit = 45000;
// The quit menu's "yes" waits this long for the server's "accountmenu".
constexpr int64_t quitanswerlimit = 5000;
// A screen that waits for the server's answer (a login, a character chosen, the player list)
// gives up after this long without a datagram: the server pings only players in the game.
constexpr int64_t serveranswerlimit = 8000;
extern const char* const connectionlosttext;

// The server is gone: says so, closes the connection and enters the title menu.
[[noreturn]] void connectionlost(clientstate& c);

// Opens a connection to host:port (a name is resolved), closing any earlier one. False when
// it cannot be opened; `connection` says which.
bool openconnection(clientstate& c, const std::string& host, int64_t port);
void closeconnection(clientstate& c);
// Sends one message when a connection is open (nothing otherwise).
void sendmessage(clientstate& c, std::string_view text);
// Sends a message the server answers: until the next datagram comes, a silence longer than
// `serveranswerlimit` since the first such message is taken for a server that is gone.
void askserver(clientstate& c, std::string_view text);
// The message just sent is one the server answers (as askserver).
void awaitanswer(clientstate& c);
// Takes the next waiting message: the datagram up to its first NUL byte, at most 999
// characters, and notes when it came (`lastheard`; any datagram answers `askedat`). False
// when none is waiting or no connection is open.
bool receivemessage(clientstate& c, std::string& text);
