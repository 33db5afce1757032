// The account phase shared by the account handlers and character entry.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The fixed items of the account menu, which arrive as "setname <item>": acts for account
// record `account` when `item` is one of them.
void accountmenuitem(int32_t account, const std::string& item);

// Could `name` name a new character? It becomes "players/<name>" and, published, a file of the
// web folder beside the maps, and it must not stand for a menu item of its own.
bool usablecharactername(std::string_view name);

// Brings account record `index` to its account as stored now. False when the command cannot go
// on: the account was deleted (its connections are told and unbound) or its file cannot be read
// (the connection is told that nothing was saved and asked to renew its menu).
bool refreshaccount(int32_t index);
