// Names for generated ships, planets and asteroids: a prefix and a drawn number, drawn again
// until nothing in the world is called that yet.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tick.h"

// "prefix" + a draw from `low` to `high`, drawn again while `taken` says the name is in use.
// Nothing after a bounded number of draws that all hit used names.
std::optional<std::string> freshname(const tickcontext& tick, const std::string& prefix, int64_t low, int64_t high,
                                     const std::function<bool(const std::string&)>& taken);

// Creates `path` empty, failing when anything is there already (a file, a folder, a link).
bool claimfile(const std::string& path);

// The regular files of `folder` (links are not followed) whose names fit `pattern`, in the
// order the file system gives them.
std::vector<std::string> regularfiles(const std::string& folder, const std::string& pattern);
