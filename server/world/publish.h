// Publication into the web folder: a copy of a map or player file as `dir` + "/" + its name,
// made by the safe replace so that a client never downloads half a file.
#pragma once
#include <string>

// Copies `source` into the web folder as `name`. Nothing (false) when `dir` is empty, `name`
// is not a plain name, or the copy fails.
bool publish(const std::string& source, const std::string& name);

// The map of area `area` from its folder ("ships" or "planets") as area + ".ship".
bool publishmap(const std::string& folder, const std::string& area);
