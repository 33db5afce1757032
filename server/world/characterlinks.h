// The links from accounts to their characters, as the account files hold them now: a record in
// `accounts` may have been read before another sign-in changed the file, so these read the
// file itself.
#pragma once
#include <string_view>

// Does the stored file of some account in `accounts` list character `name` now?
bool characterlisted(std::string_view name);

// Takes character `name` off every account: each stored file of an account in `accounts` that
// lists it is rewritten without it (every other line as stored), and every account record in
// memory has that element blanked. Files that cannot be read are left as they are.
void unlistcharacter(std::string_view name);
