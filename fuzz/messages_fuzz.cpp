// The client's message dispatcher over the fake platform: an input is a run of server messages,
// one a line, dispatched in order to a client signed in to a server, as the game loop does.
// Screens the messages open are recorded and return at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "basescreens.h"
#include "connection.h"
#include "fakeclient.h"
#include "lines.h"
#include "netevent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fakeclient f(2000);
  f.makekeyboard();
  if (!openconnection(f.c, "host", 1234)) return 0;
  f.c.serverhost = "host";
  f.c.serverdir = "web";
  f.c.probesound = f.fsl().fslLoadSound("sounds/probing.ogg");
  f.c.pasound = f.fsl().fslLoadSound("sounds/pa.ogg");
  int count = 0;
  for (const std::string& message : splitlines(std::string_view(reinterpret_cast<const char*>(data), size))) {
    if (++count > 32) break;
    f.net().deliver(message);
    try {
      netevent(f.c);
    } catch (const basescreenentry&) {
    }
  }
  return 0;
}
