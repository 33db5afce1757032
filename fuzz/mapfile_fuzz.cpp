// The map-file reader: any bytes as a ship's map file, read into a ship record by the keys and
// blocks, then written back in the ship writer's form and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lines.h"
#include "records.h"
#include "shipload.h"
#include "shipsave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ship s;
  s.name = "fuzzed";
  applyshiplines(s, splitlines(text));
  const std::string written = shiptext(s);
  ship again;
  again.name = "fuzzed";
  applyshiplines(again, splitlines(written));
  return 0;
}
