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
