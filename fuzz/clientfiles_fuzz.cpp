// The client's readers of the files it downloads: any bytes as an area's map file or as the
// player file, over the fake platform. The first byte picks the reader; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fakeclient.h"
#include "lines.h"
#include "shipmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fakeclient f;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    readshipmap(f.c, splitlines(text));
  } else {
    readplayerfile(f.c, splitlines(text));
  }
  return 0;
}
