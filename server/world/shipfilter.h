// The kept-line filter of the ship files: which lines of a ship file are the ship writer's own
// (the state keys and state blocks, written again from the record at every save) and which it
// carries over verbatim (layout, static keys, blocks appended by the map builder).
#pragma once
#include <string_view>

// Is this one of the lines the ship writer writes itself?
bool shipstateline(std::string_view line);
