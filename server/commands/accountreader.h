// One account file read into a record of its own: no table is touched, so a failed login
// leaves nothing behind.
#pragma once
#include <string>

#include "world.h"

// The password and character list of "accounts/<name>.account" (a missing file is created
// empty, as the account loader does); an empty record when the name is not plain or the file
// cannot be read.
account readaccountfile(const std::string& name);
