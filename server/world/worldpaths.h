// Where the world's files lie, relative to the working folder.
#pragma once
#include <string>
#include <string_view>

// "accounts/<name>.account": an account's password and character list.
inline std::string accountpath(std::string_view name) { return "accounts/" + std::string(name) + ".account"; }
// "players/<name>": one character.
inline std::string playerpath(std::string_view name) { return "players/" + std::string(name); }
// "<folder>/<area>.ship": the map of an area in its folder ("ships" or "planets").
inline std::string mappath(std::string_view folder, std::string_view area) {
  return std::string(folder) + "/" + std::string(area) + ".ship";
}
// "ships/<name>.ship": a ship's map and state.
inline std::string shippath(std::string_view name) { return mappath("ships", name); }
// "planets/<name>.ship": a planet's map.
inline std::string planetpath(std::string_view name) { return mappath("planets", name); }
