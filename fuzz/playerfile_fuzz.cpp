// The server's player-file reader: any bytes as a player file, read into a record, written back
// in the player writer's form and read again. What the writer wrote must read back to a record
// the writer writes the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lines.h"
#include "playerfile.h"
#include "records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  player p;
  readplayer(p, splitlines(text));
  const std::string written = playertext(p);
  player again;
  readplayer(again, splitlines(written));
  if (playertext(again) != written) std::abort();
  return 0;
}
