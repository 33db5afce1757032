/*
 * Runs the parts of one frame in a fixed order, with a CLIENTSTEP before each; the kind drops the
 * server message or the keyboard, never both.
 */
#include "frame.h"

#include "basescreens.h"
#include "crashhook.h"
#include "input.h"
#include "netevent.h"

void doevents(clientstate& c) {
  if (c.window().doevents()) endprogram(c, 0);
}

void framestart(clientstate& c, framekind kind) {
  CLIENTSTEP();
  doevents(c);
  if (kind != framekind::nodispatch) {
    CLIENTSTEP();
    netevent(c);
  }
  if (kind != framekind::nokeyboard) {
    CLIENTSTEP();
    examinekeyboard(c);
  }
  CLIENTSTEP();  // the screen's own tests
}

void frameend(clientstate& c) {
  CLIENTSTEP();
  waitms(c, 5);
}

void waitms(clientstate& c, int64_t ms) { c.clock().sleep(ms); }
