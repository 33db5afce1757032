// The map-file readers: any bytes as a ship's map file, read into a ship record by the keys and
// blocks, then written back in the ship writer's form and read again; the same bytes as a
// planet's map file (which the server only reads); and as the list files of asteroids, warp
// gates and star systems, whose records are written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fieldtable.h"
#include "lines.h"
#include "recordfields.h"
#include "records.h"
#include "shipload.h"
#include "shipsave.h"

namespace {
template <class E>
void listroundtrip(const blockform<E>& form, const std::vector<std::string>& lines) {
  table<E> read;
  form.read(read, lines);
  std::string written;
  lineout out(written);
  form.write(read, out);
  table<E> again;
  form.read(again, splitlines(written));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = splitlines(text);
  ship s;
  s.name = "fuzzed";
  applyshiplines(s, lines);
  const std::string written = shiptext(s);
  ship again;
  again.name = "fuzzed";
  applyshiplines(again, splitlines(written));

  planet p;
  p.name = "fuzzed";
  planetfields().read(p, lines);

  listroundtrip(asteroidblock(), lines);
  listroundtrip(warpgateblock(), lines);
  listroundtrip(systemblock(), lines);
  return 0;
}
