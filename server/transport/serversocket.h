// The server's one datagram socket: opening it, and reading what comes in, a batch of
// datagrams at a time.
#pragma once
#include <netinet/in.h>

#include <cstddef>
#include <string>
#include <vector>

// The longest message of the protocol, in characters.
constexpr size_t maxmessage = 999;

// Opens the server's datagram socket on all local IPv4 addresses. False when it cannot.
bool openserver(int port);
void closeserver();
int serversocket();
// Counts the sockets opened so far, so that what belongs to one socket is known to be stale.
unsigned socketgeneration();

// A datagram's text: up to its first NUL. A datagram longer than `maxmessage` is dropped
// whole (false), so no part of it is ever taken for a command.
bool datagramtext(const char* bytes, long length, std::string& text);

// One datagram read from the socket: its IPv4 sender and its text.
struct received {
  sockaddr_in from{};
  std::string text;
};
// The most datagrams one read takes.
constexpr size_t readbatch = 64;
// Reads what the socket holds now, without waiting, at most `readbatch`, onto the end of
// `into`; datagrams too long or not from IPv4 are dropped. Gives how many were read, dropped
// ones included: 0 when nothing was waiting.
size_t readsocket(std::vector<received>& into);
