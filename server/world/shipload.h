// Ship loading: the ship reader, the folder loader and the kept-line filter.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records.h"
#include "table.h"

// Empties `ships` and loads every "ships/*.ship" entry: name from the file name, kept lines,
// the file's keys; a ship with movetimer 0 gets 200; acctimer2 starts now.
void loadships();

// Reads "ships/" + filename into the LAST element of `ships` (the caller appended it and set
// its name). Keys in the file overwrite what the caller set; the rest stays. A missing file
// is created empty. Raises the world pause while reading and ends it after.
void newship(const std::string& filename);

// Refills ships[shipindex].copystring with the lines of its file that the ship writer keeps.
void updatechar(int32_t shipindex);

// Fills `kept` from "ships/<name>.ship" with the lines the ship writer keeps (missing file:
// created empty). False when the file exists but cannot be read; a save must then leave it.
bool readkeptlines(const std::string& name, table<std::string>& kept);

// Reads a map file that is not yet a ship's own (a class file, a shuttle template) into `s` as
// the loader reads a ship: the file's keys on top of what `s` holds, its kept lines into
// `copystring`, movetimer 200 when it is 0 and acctimer2 now. False when it cannot be read.
bool readshiptemplate(const std::string& path, ship& s);

// Applies the ship keys and blocks of map-file lines to a ship record (every block counter
// starting at 1).
void applyshiplines(ship& s, const std::vector<std::string>& lines);
