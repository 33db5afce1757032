// Ship loading: the ship reader, the folder loader and the kept-line filter.
#pragma once
#include <cstdint>
#include <string>

// Empties `ships` and loads every "ships/*.ship" entry: name from the file name, kept lines,
// the file's keys; a ship with movetimer 0 gets 200; acctimer2 starts now.
void loadships();

// Reads "ships/" + filename into the LAST element of `ships` (the caller appended it and set
// its name). Keys in the file overwrite what the caller set; the rest stays. A missing file
// is created empty. Raises the world pause while reading and ends it after.
void newship(const std::string& filename);

// Refills ships[shipindex].copystring with the lines of its file that the ship writer keeps.
void updatechar(int32_t shipindex);
