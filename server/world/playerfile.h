// Player files "players/<name>": one character each.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files.h"
#include "records.h"
#include "savebatch.h"

// Rewrites "players/<name>" of players[index] (a temporary file renamed over the old one).
// Nothing, and false, when index is out of range, the name is not plain, or the file is there
// but cannot be read; false as well when the write fails (logged; the old file stays whole).
// `placed` runs as soon as the new file is in place (see replacefile).
bool saveplayer(int32_t index, const filewriter& writer = {}, const std::function<void()>& placed = {});

// Is the player's file written by the saves of the world (the autosave, the shutdown, a
// crash): while it is online, and after it left with its file unwritten.
bool savedwithworld(const player& p);

// players[index] leaves the game: its file is saved and the record unbound (`id` 0). A file
// that cannot be written now stays in the record, marked `unsaved`, for the next save that can
// write it. False then.
bool leavegame(int32_t index);

// Adds players[index]'s file to a batch; false, with nothing added, as for saveplayer.
// `fromdisk` false: the file is not looked at when the version this server last left it in is
// remembered; the batch's writer looks before it writes.
bool addplayerfile(savebatch& batch, int32_t index, bool fromdisk = true);

// Deletes a character's file "players/<name>", what the savers remember of it and its web copy
// (a death, a character deleted from its account). True when the file is gone (or the name is
// not plain, so no file can be its); false, logged, when it could not be removed.
bool deleteplayerfiles(const std::string& name);

// The text saveplayer writes for a player, and the same as lines.
std::string playertext(const player& p);
std::vector<std::string> playerlines(const player& p);

// Reads "players/<name>" into players[index] (entry has set its name, id and timers), then
// sets tractortimer to 400 and lifts a maxhealth of 500 or less to 500 health and maxhealth.
void loadplayer(int32_t index);
// The same with the file's lines already read (readplayerfile).
void loadplayer(int32_t index, const std::vector<std::string>& lines);

// The lines of "players/<name>"; none for a missing file (or a name that is not plain). False
// when the file is there but cannot be read: such a character must not be entered, since it
// would play (and be saved) as a new one.
bool readplayerfile(const std::string& name, std::vector<std::string>& lines);

// The same reading applied to lines already in memory.
void readplayer(player& p, const std::vector<std::string>& lines);

// The six lines of a new character's file.
const std::vector<std::string>& playertemplate();

// Writes the new character's file from the template. False when the name is not plain or the
// file could not be written (or is there but cannot be read).
bool writeplayertemplate(std::string_view name);
