#include "frame.h"

#include "basescreens.h"
#include "input.h"
#include "netevent.h"

void doevents(clientstate& c) {
  if (c.window().doevents()) endprogram(c, 0);
}

void framestart(clientstate& c, framekind kind) {
  doevents(c);
  if (kind != framekind::nodispatch) netevent(c);
  if (kind != framekind::nokeyboard) examinekeyboard(c);
}

void frameend(clientstate& c) { waitms(c, 5); }

void waitms(clientstate& c, int64_t ms) { c.clock().sleep(ms); }
