// The account as its file stands now. Several connections may be signed in to one account,
// each with a record of its own; every change starts from the stored file, so that no record
// writes back a list or a password another connection has changed meanwhile, and an account
// or character deleted by one connection stays deleted for all of them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "records.h"

// What a command that could not write answers; it has then changed nothing.
constexpr std::string_view savefailedtext = "status The server could not save that. Please try again later.";
// What entry and sign-in answer for a character or an account whose file is there but cannot be
// read: it is not entered, and its file is left as it is.
constexpr std::string_view loadfailedtext = "status The server could not load that character. Please try again later.";

enum class stored { present, gone, unreadable };

// Names on standard error the file of account `name`, which is there but cannot be read.
void logunreadableaccount(const std::string& name);

// Reads "accounts/<name>.account" into `out` (password and character list) without touching
// the account table. `gone` when there is no such file, `unreadable` when it is there but
// cannot be read (or the folder itself is broken).
stored readstoredaccount(const std::string& name, account& out);

// Changes one field of account `name` as its file stands now: reads the file, lets `edit`
// change that one field and safe-replaces the file, so that every other field is written as
// stored (another connection may have changed it since this one read it). `now` gets the
// account as written. `present` when written, or when `edit` changed nothing (false) and nothing
// was written; `gone` when there is no such file; `unreadable` when it cannot be read or
// written (logged; the file is as it was).
stored changestored(const std::string& name, account& now, const std::function<bool(account&)>& edit);

// Gives `record` the stored password and character list. The record's emptied entries
// (characters deleted since it signed in) stay behind the names: they count against the menu's
// room until the next sign-in.
void takestored(account& record, const account& now);

// Does the list hold `name`?
bool lists(const account& a, const std::string& name);

// Tells every connection still signed in to account `name` that it was deleted and unbinds it.
void endsignins(const std::string& name);

// A deleted character leaves the game unsaved: every connection that holds a player record of
// it is told, and sent back to the menu of account `owner`.
void dropcharacter(const std::string& name, const account& owner);
