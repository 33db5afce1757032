// The client records: one per sender address and port, found through a bounded index
// (clientindex.h), each with its sender's share of the loop (share.h).
#pragma once
#include <netinet/in.h>

#include <cstdint>
#include <string>

#include "share.h"
#include "table.h"

struct client {
  sockaddr_in address{};
  struct share share;
};
extern table<client> clients;

// The client record of a sender: found by address and port, or given on its first datagram.
// There is a bounded number of records: beyond it a new sender takes over the record heard
// from least recently that no player or account is bound to (and that is not in use in the
// sense of `setclientinuse`). 0 when every record is in use: the datagram is dropped.
int32_t clientfor(const sockaddr_in& address);
// The client record of a sender already known, without hearing from it; 0 when none.
int32_t clientknown(const sockaddr_in& address);
// Another test of a record being in use (the commands' password work in flight).
void setclientinuse(bool (*inuse)(int32_t id));

// A client's address in the ban-list form: the four bytes of the IPv4 address in network
// order read as a little-endian signed 32-bit number, in decimal.
std::string banform(const sockaddr_in& address);
