/*
 * Ties the lists the server fills to their menus in one table. A row that has a menu names it
 * twice, as a function and as a key into c.screens.lists; openlistmenu uses only the key, so what
 * runs is whatever the map holds under that name.
 */
#include "listmenus.h"

#include "basescreens.h"
#include "menus.h"
#include "messagehandlers.h"

namespace {

using k = messagekind;

// Gives a menu that takes no argument the signature of a row's run pointer and drops the argument.
// The menu is a template parameter because a plain function pointer cannot carry a captured value.
// runmultimenu needs no such wrapper: it takes the argument as the keyword sent before the chosen
// item.
template <void (*menu)(clientstate&)>
void plainmenu(clientstate& c, const std::string&) {
  menu(c);
}

}  // namespace

const std::vector<listrow>& listrows() {
  static const std::vector<listrow> rows = {
      {"addcopy", &clientstate::copylist, "", "copymenu", k::exact, "runcopymenu", plainmenu<runcopymenu>},
      {"addmenuitem", &clientstate::menuitems, "", "multimenu", k::prefix, "runmultimenu", runmultimenu},
      {"addtarget", &clientstate::targetlist, "", "targetmenu", k::exact, "runtargetmenu", plainmenu<runtargetmenu>},
      {"addprice", &clientstate::pricelist, " credits", "", k::exact, "", nullptr},
      {"adddeck", &clientstate::decklist, "", "deckmenu", k::exact, "rundeckmenu", plainmenu<rundeckmenu>},
      {"addinventory", &clientstate::inventorylist, "", "inventorymenu", k::exact, "runinventorymenu",
       plainmenu<runinventorymenu>},
      {"adddockship", &clientstate::dockshiplist, "", "dockshipmenu", k::exact, "rundockatmenu",
       plainmenu<rundockatmenu>},
      // With its blank, so that "addshiptype" is not taken for a ship.
      {"addship ", &clientstate::shipnames, "", "shipmenu", k::exact, "runshipmenu", plainmenu<runshipmenu>},
      {"addshiptype", &clientstate::shiptypelist, "", "shipmenu2", k::exact, "runbuymenu", plainmenu<runbuymenu>},
      {"addview", &clientstate::viewlist, "", "viewmenu", k::exact, "runviewmenu", plainmenu<runviewmenu>},
      {"addobject", &clientstate::objectlist, "", "objectmenu", k::exact, "runobjectmenu", plainmenu<runobjectmenu>},
      {"addfunction", &clientstate::functionlist, "", "functionmenu", k::exact, "runfunctionmenu",
       plainmenu<runfunctionmenu>, onfunctionmenu},
      {"addskill", &clientstate::skilllist, "", "skillmenu", k::exact, "runskillmenu", plainmenu<runskillmenu>},
      {"addplayer", &clientstate::playernames, "", "playermenu", k::exact, "", nullptr,
       [](clientstate& c, const messageargs&) { enterbasescreen(c, basescreen::playermenu); }},
  };
  return rows;
}

void openlistmenu(clientstate& c, const listrow& row, const std::string& argument) {
  openlistmenu(c, row.screen, argument);
}

void openlistmenu(clientstate& c, std::string_view screen, const std::string& argument) {
  // A name may be absent from the map or stand there with nothing to call; both cases are tested,
  // since calling an empty entry would fail.
  auto found = c.screens.lists.find(screen);
  if (found != c.screens.lists.end() && found->second) found->second(c, argument);
}
