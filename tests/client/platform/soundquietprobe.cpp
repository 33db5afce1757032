// Opens the client's sound device the way the client does and closes it again; run by
// alsystem_test with its terminal output captured. Argument: the sound log's path.
#include "alsystem.h"

int main(int argc, char** argv) {
  alsystem al(aloutput::device, argc > 1 ? argv[1] : "");
  return al.open() ? 0 : 1;
}
