// Ship saving: writes the live state of every ship in play back into its map file.
#pragma once
#include <cstdint>
#include <string>

#include "files.h"
#include "records.h"
#include "savebatch.h"

// Rewrites "ships/<name>.ship" for every ship with hull >= 1 and a name; the state keys and
// blocks come from the record, every other line of the file is kept. False when any of those
// ships could not be saved (the others are still saved).
bool save();

// Saves one ship the same way (refreshing its kept lines first). False when the ship is out of
// play, unnamed, its name is not plain, its file is there but cannot be read, or it could not
// be replaced (the old file then stays whole). A failed save of a ship in play is logged.
// `writer` is for tests that make the write fail.
bool saveship(int32_t shipindex, const filewriter& writer = {});

// Adds the ship's file to a batch (refreshing its kept lines first, from the file only when it
// changed since it was last read or written). False, with nothing added, as for saveship.
// `fromdisk` false: the file is not looked at when its kept lines are remembered; the batch's
// writer looks before it writes.
bool addshipfile(savebatch& batch, int32_t shipindex, bool fromdisk = true);

// Remembers the ship's copystring as the kept lines just read from its file at that version,
// so that the next save need not read the file again while it stays unchanged.
void rememberkept(ship& s, const fileversion& version);
// Forgets every file's kept lines (a reload reads them all again).
void forgetkept();
// Deletes "ships/<name>.ship" (a destroyed ship), all the savers remember of it (its kept
// lines and its version, so that a ship of that name later starts from its own file) and its
// web copy. A name that is not plain names no file: nothing is done.
void deleteshipfiles(const std::string& name);

// The text the ship writer writes for a ship, from its record and its kept lines.
std::string shiptext(const ship& s);
