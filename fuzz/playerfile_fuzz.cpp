// The server's readers of character files: any bytes as a player file, read into a record,
// written back in the player writer's form and read again; the same bytes as an account file.
// What a writer wrote must read back to a record that writer writes the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fieldtable.h"
#include "lines.h"
#include "playerfile.h"
#include "recordfields.h"
#include "records.h"

namespace {
std::string accounttext(const account& a) {
  std::string text;
  lineout out(text);
  out.line("");
  accountfields().write(a, out);
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = splitlines(text);
  player p;
  readplayer(p, lines);
  const std::string written = playertext(p);
  player again;
  readplayer(again, splitlines(written));
  if (playertext(again) != written) std::abort();

  account a;
  accountfields().read(a, lines);
  const std::string stored = accounttext(a);
  account reread;
  accountfields().read(reread, splitlines(stored));
  if (accounttext(reread) != stored) std::abort();
  return 0;
}
