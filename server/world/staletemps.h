// Files left behind by a change cut short (the server killed in the middle of it), dealt with
// once at start-up, before any save: the temporary files of a safe replace are removed, and the
// files a change set aside are put back in their places.
#pragma once
#include <string>
#include <string_view>

// Is this a name the safe replace gives its temporary files (".tmp-<name>-" and six letters
// or digits)?
bool istempname(std::string_view name);

// Removes the plain files of that form from "ships", "players", "accounts", the world's own
// folder and the web folder (`dir`, when set). Gives how many were removed.
int removestaletemps();

// The name a world file is set aside under, as a mkstemp pattern (".aside-<name>-XXXXXX" in
// the same folder): never taken for a temporary file, since it holds a whole world file.
std::string asidepattern(const std::string& path);
// Is this a set-aside name (".aside-<name>-" and six letters or digits)? Gives `<name>`, or
// nothing.
std::string_view asideof(std::string_view name);

// Puts every file set aside in "ships", "players", "accounts" and the world's own folder back
// under its own name, when nothing has taken that name since: a change that set a file aside
// is undone unless it finished. A set-aside file whose name is taken again is left where it
// is, and named on standard error (the empty one a set-aside makes before it moves the file is
// removed). Gives how many were put back.
int putbackasides();
