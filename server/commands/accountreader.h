// One account file read into a record of its own: no table is touched, so a failed login
// leaves nothing behind.
#pragma once
#include <string>

#include "world.h"

// The password and character list of "accounts/<name>.account", read by the account file's own
// field table; an empty record when the name is not plain or the file is missing or unreadable.
account readaccountfile(const std::string& name);
