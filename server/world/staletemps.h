// Temporary files left behind by a safe replace that was cut short (the server killed between
// making the temporary file and renaming it): removed once at start-up, before any save.
#pragma once
#include <string>
#include <string_view>

// Is this a name the safe replace gives its temporary files (".tmp-<name>-" and six letters
// or digits)?
bool istempname(std::string_view name);

// Removes the plain files of that form from "ships", "players", "accounts", the world's own
// folder and the web folder (`dir`, when set). Gives how many were removed.
int removestaletemps();
