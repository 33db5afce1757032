// Publication into the web folder: a copy of a map or player file as `dir` + "/" + its name,
// made by the safe replace so that a client never downloads half a file.
#pragma once
#include <string>

// Copies `source` into the web folder as `name`. Nothing (false) when `dir` is empty, `name`
// is not a plain name, or the copy fails.
bool publish(const std::string& source, const std::string& name);

// The map of area `area` from its folder ("ships" or "planets") as area + ".ship".
bool publishmap(const std::string& folder, const std::string& area);

// Takes the copy `name` out of the web folder, so that no client downloads a map or a
// character that is gone. True when it is not there (also when `dir` is empty or `name` is not
// a plain name, since nothing of that name can have been published); false, logged, when it
// cannot be removed.
bool unpublish(const std::string& name);
