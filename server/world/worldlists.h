// The world lists: "skills.lst", "systems.lst", "asteroids.lst", "warpgates.lst" and the ban
// list "bandips.lst".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "files.h"
#include "savebatch.h"

// Each empties its table and reads its file (created empty when missing).
void loadskills();
void loadsystems();
void loadasteroids();
void loadwarpgates();
void loadbans();

// Rewrites "asteroids.lst" from `asteroids` (named asteroids only); an unreadable file that is
// there is left alone. False when the file was not written (logged).
bool saveasteroids(const filewriter& writer = {});
// Adds that file to a batch; false, with nothing added, when it is there but cannot be read.
// `fromdisk` false: the file is not looked at when the version this server last left it in is
// remembered; the batch's writer looks before it writes.
bool addasteroidsfile(savebatch& batch, bool fromdisk = true);

// A client address in the ban list's form: the four bytes of the IPv4 address in network
// order taken as a little-endian signed 32-bit number (127.0.0.1 is 16777343).
int32_t addressnumber(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
// The same from a sockaddr_in's s_addr (network order).
std::string addresstext(uint32_t s_addr);

// Is this address text on the ban list?
bool isbanned(std::string_view address);

// Bans an address: adds an empty line and the address to "bandips.lst" (rewritten whole by the
// safe replace) and then the address to `bans`. False, with nothing changed, when the list
// could not be written.
bool addban(std::string_view address);
