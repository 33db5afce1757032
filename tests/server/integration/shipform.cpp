// Writes every ship of a working folder back in the ship writer's form: loads "ships/" the
// way the server does at start-up and saves each ship. The integration tests compare what a
// crashing server saved with this.
#include <unistd.h>

#include <cstdio>

#include "shipload.h"
#include "shipsave.h"
#include "world.h"

int main(int argc, char** argv) {
  if (argc != 2 || ::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: zephrin_shipform <working folder>\n");
    return 2;
  }
  initworld();
  loadships();
  save();
  return 0;
}
