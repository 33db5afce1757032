// Account files "accounts/<name>.account": the stored password form and the character list.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files.h"
#include "records.h"

// Fills the LAST element of `accounts` from the account's file and sets `newaccount` to its
// index. A missing file is created empty; the record then keeps what the caller put in it.
void loadaccount(const std::string& name);

// Reads one account file into a record of its own (name set, id and signing 0), touching no
// table and no global. Nothing when the name is not plain or the file is missing or cannot be
// read; a missing file is not created.
std::optional<account> readaccount(const std::string& name);

// Rewrites the file of accounts[index]: an empty line, the password (always hashed), a
// "player" line per non-empty character name. An old clear password is hashed and the record
// keeps the hash; an empty one stays empty (it never matches). Nothing, and false, when index
// is out of range, the name is not plain, or the file is there but cannot be read; false as
// well when the write fails (logged; the old file stays whole).
bool saveaccount(int32_t index, const filewriter& writer = {});

// As saveaccount, for a record of its own (named by its `name`), not one of the table.
bool writeaccount(account& a, const filewriter& writer = {});

// Creates "accounts/<name>.account" holding one line, "password " + the hashed form, when no
// file of that name exists yet. False when the name is not plain, the file exists, or it
// could not be written.
bool createaccount(std::string_view name, std::string_view clearpassword);

// Does an account file of that name exist?
bool accountexists(std::string_view name);

// As createaccount, with the password already in its stored (hashed) form.
bool createaccountstored(std::string_view name, std::string_view stored);
