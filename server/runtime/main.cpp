// zephrinserver: the game server. It works in its current folder, where "settings" and the
// world files lie, and takes no arguments.
#include <cstdio>

#include "startup.h"
#include "supervisor.h"
#include "world.h"

int main() {
  if (!startserver()) {
    std::fprintf(stderr, "zephrinserver: cannot open UDP port %d\n", int(port));
    return 1;
  }
  threadmanager();
}
