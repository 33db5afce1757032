#include "shipsave.h"

#include "recordfields.h"
#include "worldwrite.h"
#include "shipload.h"
#include "world.h"

std::string shiptext(const ship& s) {
  std::string out;
  out.reserve(2048 + 32 * size_t(s.copystring.size()));
  lineout o(out);
  o.line("");
  shipfields().write(s, o);
  for (const std::string& k : s.copystring)
    if (!k.empty()) o.line(std::string_view(k).substr(0, k.find_first_of(std::string_view("\r\n\0", 3))));
  return out;
}

namespace {
bool inplay(const ship& s) { return s.hull >= 1 && !s.name.empty(); }
}  // namespace

bool saveship(int32_t shipindex, const filewriter& writer) {
  ship* s = ships.find(shipindex);
  if (!s || !inplay(*s) || !isplainname(s->name)) return false;
  std::string path = "ships/" + s->name + ".ship";
  // A file that is there but cannot be read is left alone: writing it without its kept
  // lines would lose the ship's layout.
  if (!readkeptlines(s->name, s->copystring)) {
    logfailedsave(path);
    return false;
  }
  return writeworldfile(path, shiptext(*s), writer);
}

bool save() {
  bool ok = true;
  for (int32_t i = 1; i <= ships.size(); ++i)
    if (inplay(ships[i]) && !saveship(i)) ok = false;
  return ok;
}
