// The periodic save in two steps: its texts are taken in the supervisor's pass, under the
// world lock, and written after the pass has let the lock go, so that no player waits for
// the disk. Only one save is ever being written, and a file changed by a later save after
// the texts were taken is left to that save.
#pragma once
#include "savebatch.h"

// World lock held: the texts of every ship in play, the asteroid list and the file of every
// online player, taken from what is remembered of each file where something is (the disk is
// looked at only for the others).
savebatch autosavebatch();

// World lock held: keeps the batch for writing after the pass; a batch still kept unwritten
// gives way to the newer one.
void holdautosave(savebatch batch);

// World lock not held (it is taken briefly to put files in place): writes the kept batch,
// if any. False when a file could not be written (each failure is logged).
bool writeautosave();
