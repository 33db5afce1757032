// The simulated players of the load tool: one UDP socket each, signed in and in the game, and
// the open-loop runs that measure what the server keeps up with.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct walkers {
  std::vector<int> sockets;  // socket of walker i at index i - 1
};

// Opens one socket per walker, signs each in and enters its character. False when a walker did
// not get its "playerload" within `waitms`.
bool enterall(walkers& w, int port, int count, int waitms);
void closeall(walkers& w);

// What a run is made of: "walk" (every walker on deck 0 walks; each step is relayed to the M-1
// others) or "toggle" (every walker switches its chat channel; each command has one reply).
enum class load { walk, toggle };

// clang-format off
struct runresult {
  long commands = 0;        // commands sent
  long expected = 0;        // relays or replies that should have come
  long received = 0;
  long handled = 0;         // commands of which at least one relay or reply came
  double seconds = 0;       // from the first command to the last message received
  double handledrate = 0;   // handled / seconds
  double p50ms = 0, p99ms = 0, maxms = 0;
  double servercpu = 0;     // seconds of CPU the server used over the run (user + system)
  double cpuwall = 0;       // seconds over which servercpu was taken
  int64_t lastbefore = 0;   // when the last relay or reply came of a command sent before the cutoff (ns)
  long lost() const { return expected - received; }
};
// clang-format on

// Sends `rate` commands a second from each walker, spread evenly, for `seconds`, then waits at
// most `drainms` for what is still on its way. `server` is the server's process, whose CPU
// time over the run is taken. `cutoff` (monotonic ns, 0: none) marks the commands whose last
// relay or reply is timed in `lastbefore`.
runresult run(walkers& w, load kind, double rate, double seconds, int drainms, int server, int64_t cutoff = 0);
// When a run started now sends its first command (monotonic ns).
int64_t runstart();

// CPU seconds (user + system) process `pid` has used so far; 0 when it cannot be read.
double cpuseconds(int pid);
// CPU seconds a second process `pid` uses over the next `seconds` while nobody sends.
double idlecpu(int pid, double seconds);
