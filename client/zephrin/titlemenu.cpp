/*
 * Speaks the title menu and acts on Enter: item 1 connects, item 2 ends the program. menupos
 * starts at 0, which is no item, so Enter only plays its sound until a cursor key has led
 * saymainitem to clamp it to 1 or 2.
 */
#include "titlemenu.h"

#include "basescreens.h"
#include "connect.h"
#include "frame.h"
#include "input.h"
#include "menus.h"
#include "speech.h"

void saymainitem(clientstate& c) {
  if (c.menupos < 0 || c.menupos > 2) c.menupos = 2;
  if (c.menupos == 0) c.menupos = 1;
  speak(c, c.menupos == 1 ? "connect to server" : "exit");
}

void runmainmenu(clientstate& c) {
  startmenumusic(c);
  c.menupos = 0;
  speak(c, "zephrinia main menu. Select menu option.");
  screenloop(c, framekind::nodispatch, [&] {
    cursorkeys(c, saymainitem);
    if (keypressed(c, key_enter)) {
      c.sounds().play(slotmenuselect);
      if (c.menupos == 1) connectserver(c);
      if (c.menupos == 2) endprogram(c, 0);
    }
    return true;
  });
}
