// The spoken list menus: a title, a cursor moved with Down and Up through items that are
// spoken one at a time, and on Enter one answer to the server. All menus share `menupos`.
// The menus the server opens are declared with the other screens (screens.h); the quit menu
// is opened by Escape in the game loop.
#pragma once
#include <cstdint>
#include <string>

#include "screens.h"
#include "table.h"

struct clientstate;

void runquitmenu(clientstate& c);

// The item speakers: each clamps `menupos` into its menu and speaks the item under it.
void saytargetitem(clientstate& c);
void saybayitem(clientstate& c);
void sayairlockitem(clientstate& c);
void saystatusitem(clientstate& c);
void saycopyitem(clientstate& c);
void sayinventoryitem(clientstate& c);
void saydockshipitem(clientstate& c);
void sayyesnoitem(clientstate& c);
void sayskillitem(clientstate& c);
void sayobjectitem(clientstate& c);
void sayfunctionitem(clientstate& c);
void sayviewitem(clientstate& c);
void saydeckitem(clientstate& c);
void sayshipitem(clientstate& c);
void sayshiptypeitem(clientstate& c);
void saymenuitem(clientstate& c);

// The cursor rule of every menu: below 0 or above `count` it becomes `count`, 0 becomes 1.
// So the cursor never wraps, and the first Up lands on the last item.
void clampcursor(clientstate& c, int64_t count);

// The music of the title and account menus: unless it is playing already, every other sound
// stops and it starts, looped.
void startmenumusic(clientstate& c);

// Down and Up: the cursor moves one item, the move sound plays and `say` speaks the item.
void cursorkeys(clientstate& c, void (*say)(clientstate&));

// The item of `list` that the cursor names once it is clamped into the list; nullptr when
// the list is empty.
const std::string* cursoritem(clientstate& c, const table<std::string>& list);
