// The lists the server fills item by item and the menus that show them: one row a list. A row
// gives the message that appends an item, the list it fills, the message that opens its menu and
// the menu itself. The dispatcher takes its add and menu tests from these rows, and the screens
// reach the menus through them, so a new list is its row (and its field in clientstate).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "clientstate.h"
#include "netevent.h"

// clang-format off
struct listrow {
  std::string_view add;                  // "<add> <item>" appends the item to the list
  table<std::string> clientstate::*list;
  std::string_view suffix;               // appended to every item ("addprice": " credits")
  std::string_view menu;                 // the message that opens the menu; empty: the list has none
  messagekind menukind;                  // exact, or prefix: the rest of the message goes to the menu
  std::string_view screen;               // the menu's name in c.screens.lists; empty: opened by `open`
  void (*run)(clientstate& c, const std::string& argument);  // the menu
  messagereaction open = nullptr;        // the menu message's own reaction, in place of opening the menu
};
// clang-format on

// The rows; each row's tests stand where the dispatcher's chain names its list (listat,
// messagechain.h).
const std::vector<listrow>& listrows();

// Opens the menu of `row` through c.screens.lists; a menu that is not there opens nothing.
void openlistmenu(clientstate& c, const listrow& row, const std::string& argument = {});
// The same by the menu's name ("runfunctionmenu").
void openlistmenu(clientstate& c, std::string_view screen, const std::string& argument = {});
