/*
 * Describes in tables how the text of ships, players, accounts, planets, asteroids, warp gates and
 * star systems maps to records: a row ties a file key to a member. One table serves both
 * directions, as when playerfile.cpp calls playerfields().read and .write. Tables for nested
 * records are private to this code, and block rows point at them by address. Tables and block
 * forms are function-local statics, built on first call and then shared, so those addresses stay
 * valid. The keys are the file format: after a rename, values saved under the old key are no
 * longer found.
 */
#include "keyword.h"
#include "recordfields.h"

namespace {

using lt = linetest;

// clang-format off
const fieldtable<shipsystem>& shipsystemfields() {
  // These rows sit between "system" and "endsystem" in a ship's text, while the ship also has a
  // plain "system" key of its own. shipfields leaves out a system with an empty `systemname` when
  // it writes, so a nameless record does not survive a save and reload.
  static const fieldtable<shipsystem> t{
      number<&shipsystem::systemx>("systemx"),
      number<&shipsystem::systemy>("systemy"),
      number<&shipsystem::systemz>("systemz"),
      number<&shipsystem::systemmaxx>("systemmaxx"),
      number<&shipsystem::systemdamage>("systemdamage"),
      number<&shipsystem::systemmaxdamage>("systemmaxdamage"),
      text<&shipsystem::systemname>("systemname"),
  };
  return t;
}
// clang-format on

const fieldtable<spawnpoint>& spawnpointfields() {
  // Ships and planets both reach these rows through spawnpointblock, so a key changed here changes
  // both formats. `spawned`, which that block tests, has no row and is not stored.
  static const fieldtable<spawnpoint> t{
      number<&spawnpoint::x>("spawnpointx"),
      number<&spawnpoint::y>("spawnpointy"),
      number<&spawnpoint::z>("spawnpointz"),
      number<&spawnpoint::numenemies>("spawnpointnumenemies"),
      number<&spawnpoint::movetimer>("spawnpointmovetimer"),
  };
  return t;
}

const fieldtable<cargo>& cargofields() {
  static const fieldtable<cargo> t{
      number<&cargo::x>("cargox"),     number<&cargo::y>("cargoy"),           number<&cargo::z>("cargoz"),
      text<&cargo::name>("cargoname"), number<&cargo::amount>("cargoamount"),
  };
  return t;
}

const fieldtable<console>& consolefields() {
  static const fieldtable<console> t{
      number<&console::x>("consolex"),
      number<&console::y>("consoley"),
      number<&console::z>("consolez"),
      number<&console::range>("consolerange"),
      text<&console::name>("consolename"),
      text<&console::consolesystem>("consolesystem"),
      list<&console::items>("consoleitem"),
      list<&console::prices>("consoleprice"),
      list<&console::functions>("consolefunction"),
      // A blank skill line asks for nothing.
      keyrow<console>("consoleskill", lt::prefix,
                      [](console& k, std::string_view v) {
                        // The test comes before append because append creates the entry at once.
                        // The lines "consoleskill" and "consoleskill gunnery" therefore give one
                        // skill, not a nameless one followed by gunnery.
                        if (!blanktext(v)) k.skills.append().name.assign(v);
                      }),
  };
  return t;
}

const fieldtable<airlock>& airlockfields() {
  // Like consoles, docks, decks and cargo bays, airlocks are part of the layout: shipfields marks
  // their blocks `.written = false`. A change made to such a record in memory does not reach the
  // ship's file through these tables.
  static const fieldtable<airlock> t{
      number<&airlock::x>("airlockx"),
      number<&airlock::y>("airlocky"),
      number<&airlock::z>("airlockz"),
  };
  return t;
}

const fieldtable<dock>& dockfields() {
  static const fieldtable<dock> t{
      number<&dock::x>("dockx"),       number<&dock::y>("docky"),       number<&dock::z>("dockz"),
      number<&dock::maxx>("dockmaxx"), number<&dock::maxy>("dockmaxy"),
  };
  return t;
}

const fieldtable<deck>& deckfields() {
  static const fieldtable<deck> t{
      number<&deck::z>("deckz"),
      number<&deck::maxz>("deckmaxz"),
      text<&deck::name>("deckname"),
  };
  return t;
}

const fieldtable<cargobay>& cargobayfields() {
  // The bay's keys begin with "cargo", as do those of the cargo block, and both blocks close with
  // "endcargo". A change to either set of words has to be checked against the other.
  static const fieldtable<cargobay> t{
      number<&cargobay::minx>("cargobayminx"), number<&cargobay::maxx>("cargobaymaxx"),
      number<&cargobay::miny>("cargobayminy"), number<&cargobay::maxy>("cargobaymaxy"),
      number<&cargobay::z>("cargobayz"),
  };
  return t;
}

const fieldtable<weapon>& weaponfields() {
  // "weaponammo" is also the beginning of "weaponammotype", so its row takes lt::doubled: a line
  // naming the ammo type must not end up in the number `ammo`. "mission" beside "missionkills",
  // "dest" beside "destx" and "skill" beside "skillpoints" are marked the same way. Check any new
  // key for such a shared beginning.
  static const fieldtable<weapon> t{
      text<&weapon::name>("weaponname"),
      timer<&weapon::firetimer>("weaponfiretimer"),
      text<&weapon::sound>("weaponsound"),
      number<&weapon::ammo>("weaponammo", lt::doubled),
      text<&weapon::ammotype>("weaponammotype"),
      number<&weapon::maxammo>("weaponmaxammo"),
      text<&weapon::reloadsound>("weaponreloadsound"),
      number<&weapon::damage>("weapondamage"),
      number<&weapon::range>("weaponrange"),
      number<&weapon::weaponmaxdamage>("weaponmaxdamage"),
      number<&weapon::weaponmaxrange>("weaponmaxrange"),
  };
  return t;
}

const fieldtable<item>& itemfields() {
  // The name is all that is stored of an item. `used` only decides whether it is written: of three
  // items with the second used, the file gets two, and the third comes back as the second after a
  // reload.
  static const fieldtable<item> t{text<&item::name>("itemname")};
  return t;
}

const fieldtable<asteroid>& asteroidfields() {
  static const fieldtable<asteroid> t{
      number<&asteroid::secx>("secx"),
      number<&asteroid::secy>("secy"),
      number<&asteroid::secz>("secz"),
      number<&asteroid::iron>("iron"),
      number<&asteroid::titanium>("titanium"),
      number<&asteroid::copper>("copper"),
      number<&asteroid::rair>("rair"),
      text<&asteroid::name>("name"),
      number<&asteroid::x>("x"),
      number<&asteroid::y>("y"),
      number<&asteroid::z>("z"),
  };
  return t;
}

const fieldtable<warpgate>& warpgatefields() {
  // Plain keys such as "x" and "secx" also occur in the ship and planet tables. The enclosing
  // block tells them apart: between "warpgate" and "endwarpgate" they belong to the gate.
  static const fieldtable<warpgate> t{
      number<&warpgate::x>("x"),         number<&warpgate::y>("y"),         number<&warpgate::z>("z"),
      number<&warpgate::secx>("secx"),   number<&warpgate::secy>("secy"),   number<&warpgate::secz>("secz"),
      number<&warpgate::destx>("destx"), number<&warpgate::desty>("desty"), number<&warpgate::destz>("destz"),
  };
  return t;
}

const fieldtable<starsystem>& starsystemfields() {
  // The keys "systemx", "systemy", "systemz" and "systemname" are those of shipsystemfields as
  // well, and both blocks open with "system". The two describe different records, so the table
  // used has to fit the text being read.
  static const fieldtable<starsystem> t{
      number<&starsystem::x>("systemx"),
      number<&starsystem::y>("systemy"),
      number<&starsystem::z>("systemz"),
      text<&starsystem::name>("systemname"),
  };
  return t;
}

const fieldtable<landing>& landingfields() {
  static const fieldtable<landing> t{
      number<&landing::x>("landingx"),       number<&landing::y>("landingy"),       number<&landing::z>("landingz"),
      number<&landing::maxx>("landingmaxx"), number<&landing::maxy>("landingmaxy"),
  };
  return t;
}

}  // namespace

const blockform<spawnpoint>& spawnpointblock() {
  // Points with a nonzero `spawned` are not written: of three points with one such, two blocks
  // reach the file.
  static const blockform<spawnpoint> b{.open = "spawnpoint",
                                       .close = "endspawnpoint",
                                       .rows = &spawnpointfields(),
                                       .skip = [](const spawnpoint& p) { return p.spawned != 0; },
                                       .opendrop = lt::prefix};
  return b;
}

const fieldtable<ship>& shipfields() {
  // Rows marked readonly are loaded but not saved: a `maxspeed` of 60 raised to 90 in memory is 60
  // again after a reload. Building this table first builds the nested ones it points at. None of
  // them may call shipfields in turn, since re-entering the initialiser of a function-local static
  // is undefined behaviour.
  static const fieldtable<ship> t{
      // The state keys, written back at every save.
      number<&ship::destx>("destx"),
      number<&ship::desty>("desty"),
      number<&ship::destz>("destz"),
      number<&ship::fusionrunning>("fusionrunning"),
      number<&ship::fusiontravel>("fusiontravel"),
      number<&ship::infusion>("infusion"),
      number<&ship::falling>("falling"),
      number<&ship::shields>("shields"),
      number<&ship::maxshields>("maxshields"),
      number<&ship::fusionx>("fusionx"),
      number<&ship::fusiony>("fusiony"),
      number<&ship::fusionz>("fusionz"),
      text<&ship::mission>("mission", lt::doubled),
      number<&ship::missionkills>("missionkills"),
      number<&ship::fusionrange>("fusionrange"),
      number<&ship::npc>("npc"),
      text<&ship::curship>("curship"),
      text<&ship::curplanet>("curplanet"),
      number<&ship::destsecx>("destsecx"),
      number<&ship::destsecy>("destsecy"),
      number<&ship::destsecz>("destsecz"),
      number<&ship::autopilot>("autopilot"),
      number<&ship::zheading>("zheading"),
      number<&ship::x>("shipx"),
      number<&ship::y>("shipy", lt::doubled).dropdoubled(),  // a layout's "shipyard" lines stay
      number<&ship::z>("shipz"),
      text<&ship::system>("system", lt::doubled),
      number<&ship::maxhull>("maxhull"),
      number<&ship::hull>("hull"),
      number<&ship::speed>("speed"),
      number<&ship::desiredspeed>("desiredspeed"),
      number<&ship::secx>("secx"),
      number<&ship::secy>("secy"),
      number<&ship::secz>("secz"),
      timer<&ship::movetimer>("movetimer"),
      number<&ship::frequency>("frequency"),
      number<&ship::volume>("volume"),
      // The state blocks, the owners and the cargo destination.
      block<&ship::shipsystems>({.open = "system",
                                 .close = "endsystem",
                                 .rows = &shipsystemfields(),
                                 .skip = [](const shipsystem& y) { return y.systemname.empty(); }}),
      block<&ship::spawnpoints>(spawnpointblock()),
      list<&ship::owners>("owner"),
      block<&ship::cargo>({.open = "cargo", .close = "endcargo", .rows = &cargofields()}),
      text<&ship::dest>("dest", lt::doubled),
      // Static keys and layout blocks: read, and kept verbatim by every rewrite.
      text<&ship::class_>("class").readonly(),
      number<&ship::maxspeed>("maxspeed").readonly(),
      text<&ship::about>("about").readonly(),
      timer<&ship::acctimer>("acctimer").readonly(),
      number<&ship::shuttles>("shuttles").readonly(),
      number<&ship::maxcargospace>("maxcargospace").readonly(),
      number<&ship::size>("size").readonly(),
      block<&ship::consoles>({.open = "console", .close = "endconsole", .rows = &consolefields(), .written = false}),
      block<&ship::airlocks>({.open = "airlock", .close = "endairlock", .rows = &airlockfields(), .written = false}),
      block<&ship::docks>({.open = "dock", .close = "enddock", .rows = &dockfields(), .written = false}),
      block<&ship::decks>({.open = "deck", .close = "enddeck", .rows = &deckfields(), .written = false}),
      // Each "cargobay" line makes a new bay current; "endcargo" raises the bay counter too.
      block<&ship::cargobays>({.open = "cargobay",
                               .close = "endcargo",
                               .rows = &cargobayfields(),
                               .mode = blockmode::opened,
                               .written = false}),
  };
  return t;
}

const linetests& shipstatetests() {
  // The tests are gathered from the table that also reads and writes the ship, so there is no
  // second list of keys to keep in step when a row is added.
  static const linetests tests = [] {
    linetests t;
    shipfields().droptests(t);
    return t;
  }();
  return tests;
}

// clang-format off
const fieldtable<player>& playerfields() {
  // `name`, `id` and `unsaved` have no rows: the name is the file's own name, and the other two
  // concern the running server only.
  static const fieldtable<player> t{
      number<&player::finished>("finished"),
      number<&player::x>("x"),
      number<&player::y>("y"),
      number<&player::z>("z"),
      text<&player::area>("area"),
      number<&player::curobjective>("curobjective"),
      text<&player::mission>("mission"),
      number<&player::components>("components"),
      number<&player::credits>("credits"),
      text<&player::rank>("rank"),
      number<&player::chat>("chat"),
      number<&player::health>("health"),
      number<&player::maxhealth>("maxhealth"),
      number<&player::tmodule>("tmodule"),
      block<&player::weapons>({.open = "weapon", .close = "endweapon", .rows = &weaponfields()}),
      // An item line fills the newest item; used-up items are not written.
      block<&player::inventory>({.open = "item",
                                 .close = "",
                                 .rows = &itemfields(),
                                 .mode = blockmode::last,
                                 .skip = [](const item& i) { return i.used != 0; }}),
      // A skill line appends a skill; its percent line fills the newest one.
      keyrow<player>("skill", lt::doubled, [](player& p, std::string_view v) { p.skills.append().name.assign(v); },
                       [](const player& p, std::string_view k, lineout& out) {
                         // The name must come before its percent, because reading gives a percent
                         // to the newest skill. Two skills at 10 and 40 read back correctly this
                         // way. In the reverse order the 10 would come before any skill and be
                         // lost, and the 40 would go to the first. The "skillpercent" row has no
                         // writer of its own, as this loop writes both lines.
                         for (const skill& s : p.skills) {
                           out.key(k, s.name);
                           out.key("skillpercent", s.percent);
                         }
                       }),
      keyrow<player>("skillpercent", lt::prefix,
                       [](player& p, std::string_view v) {
                         // With no skill read yet, find gives null and the percent is dropped.
                         if (skill* s = p.skills.find(p.skills.size())) s->percent = readinteger(v);
                       }),
      number<&player::skillpoints>("skillpoints"),
  };
  return t;
}
// clang-format on

const fieldtable<account>& accountfields() {
  // The password is stored as the text it holds; hashing is done in passwords.cpp. The hashed form
  // has no blanks or line breaks, so it fits on one key line.
  static const fieldtable<account> t{
      text<&account::password>("password"),
      list<&account::players>("player"),
  };
  return t;
}

const blockform<asteroid>& asteroidblock() {
  // An asteroid with an empty name is passed over in writing, so it is absent when the text is
  // read back.
  static const blockform<asteroid> b{.open = "asteroid",
                                     .close = "endasteroid",
                                     .rows = &asteroidfields(),
                                     .skip = [](const asteroid& a) { return a.name.empty(); },
                                     .spaced = true};
  return b;
}

const blockform<warpgate>& warpgateblock() {
  static const blockform<warpgate> b{.open = "warpgate", .close = "endwarpgate", .rows = &warpgatefields()};
  return b;
}

const blockform<starsystem>& systemblock() {
  static const blockform<starsystem> b{.open = "system", .close = "endsystem", .rows = &starsystemfields()};
  return b;
}

const fieldtable<planet>& planetfields() {
  // The planet's name has no row because loadplanets takes it from the file name without the five
  // characters of ".ship": "vesta.ship" gives "vesta". Renaming the file therefore renames the
  // planet.
  static const fieldtable<planet> t{
      number<&planet::x>("x"),
      number<&planet::y>("y"),
      number<&planet::z>("z"),
      text<&planet::type>("type"),
      text<&planet::class_>("class"),
      number<&planet::secx>("secx"),
      number<&planet::secy>("secy"),
      number<&planet::secz>("secz"),
      text<&planet::atmosphere>("atmosphere"),
      block<&planet::landings>({.open = "landing", .close = "endlanding", .rows = &landingfields()}),
      block<&planet::spawnpoints>(spawnpointblock()),
  };
  return t;
}
