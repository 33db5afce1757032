// Weapons, fights and items through the real command chain over a small world: an outpost
// with a terminal console, a shooter and the players around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain.h"
#include "command.h"
#include "commandworld.h"
#include "world.h"

// Drives purchases, upgrades, shots, wounds and item use as text commands and checks the replies
// together with the records they change. SetUp builds one ship whose console sells wares, then
// places the shooter at that console with 1000 credits and 500 health. Tests speak through say(),
// which returns what was sent to everybody, and inspect the shooter through me(). Where it matters
// which client got a message, they run the chain themselves and compare take(), which keeps the
// port. Ships, consoles, weapons and inventory entries are counted from 1.
class combat : public commandworld {
 protected:
  long shooter = 0;

  void SetUp() override {
    commandworld::SetUp();
    console& terminal =
        newconsole(newship({.name = "kessara outpost"}), {.functions = {"upgrade", "galactic network access"}});
    // Names and prices go into two parallel lists, so entry n of one belongs to entry n of the
    // other. The empty name and the second, dearer medkit are there as edge cases for the menu and
    // the purchase.
    const std::pair<const char*, int32_t> wares[] = {{"plasma rifle", 300},     {"fusion cutter", 400}, {"", 1},
                                                     {"upgrade component", 50}, {"medkit", 20},         {"medkit", 99},
                                                     {"fusion cutter ammo", 5}};
    for (const auto& [name, price] : wares) {
      terminal.items.append(name);
      terminal.prices.append(price);
    }
    // The ship must exist by now: actor() looks it up by area name to set curship and consoleship,
    // and the console commands depend on both.
    shooter = actor(54001, {.name = "shooter", .area = "kessara outpost", .x = 20, .z = 1, .console = 1});
    me().credits = 1000;
    me().health = me().maxhealth = 500;
  }
  // Fetches the record anew on each call, so no reference is held while bystander() adds players.
  player& me() { return players[shooter]; }
  texts say(const std::string& text) { return sendas(shooter, text); }
  // An online player in the shooter's area at `x` on deck `z`, of no ship's crew (so that a
  // message to the crew in place of the area is not heard).
  static long bystander(int port, int64_t x, int64_t z, const std::string& area = "kessara outpost") {
    const long i = onlineplayer(port, "bystander" + std::to_string(port));
    players[i].area = area;
    players[i].x = x;
    players[i].z = z;
    players[i].health = 100;
    return i;
  }
  // The shooter wields a ready weapon.
  void armed(weapon w) {
    // Dates the last shot one unit further back than the weapon's wait: with firetimer 300 it lies
    // 301 before now, so the first shot need not wait.
    w.firetimer2 = now() - w.firetimer - 1;
    me().weapons.append(w);
    // Weapons count from 1, so the new size is the index of the weapon just appended; 0 means none
    // is wielded.
    me().curweapon = int32_t(me().weapons.size());
  }
  static weapon rifle() {
    weapon w;
    w.name = "plasma rifle";
    w.damage = 10;
    w.range = 5;
    w.ammo = 20;
    w.maxammo = 20;
    w.firetimer = 300;
    w.ammotype = "plasma energy";
    w.sound = "sounds/plasma rifle.ogg";
    w.reloadsound = "sounds/plasmareload.ogg";
    return w;
  }
};

// ---------------------------------------------------------------- the terminal

TEST_F(combat, TheTerminalSellsWeaponsAndItems) {
  // The nameless ware is left out of the menu, while both medkits are listed.
  EXPECT_EQ(say("consoleuse galactic network access"),
            (texts{"addmenuitem plasma rifle", "addmenuitem fusion cutter", "addmenuitem upgrade component",
                   "addmenuitem medkit", "addmenuitem medkit", "addmenuitem fusion cutter ammo",
                   "status Accessing galactic network terminal. Please stand by.", "multimenu itembuy"}));
  EXPECT_EQ(say("itembuy fusion cutter"), (texts{"status You spent 400 credits.", "getitem"}));
  ASSERT_EQ(me().weapons.size(), 1);
  const weapon& cutter = me().weapons[1];
  EXPECT_EQ(cutter.damage, 20);
  EXPECT_EQ(cutter.range, 3);
  // A bought cutter comes unloaded, so it can't fire before its ammunition is bought and used.
  EXPECT_EQ(cutter.ammo, 0);
  EXPECT_EQ(cutter.maxammo, 5);
  EXPECT_EQ(cutter.firetimer, 200);
  EXPECT_EQ(cutter.ammotype, "fusion cutter ammo");
  EXPECT_EQ(cutter.weaponmaxdamage, 50);
  EXPECT_EQ(cutter.weaponmaxrange, 15);
  EXPECT_EQ(say("itembuy medkit"), (texts{"status You spent 20 credits.", "getitem"}));
  ASSERT_EQ(me().inventory.size(), 1);
  EXPECT_EQ(me().inventory[1].name, "medkit");
  // 1000 - 400 - 20 = 580: of the two medkits the first one's price is charged, not 99.
  EXPECT_FLOAT_EQ(me().credits, 580);
  EXPECT_EQ(say("itembuy laser sword"), texts{});
  // A ware with an empty name is in the list, yet asking for it gets no answer.
  EXPECT_EQ(say("itembuy "), texts{});
  // Half a credit short of the rifle's 300: the fraction must not be rounded up in the buyer's
  // favour.
  me().credits = 299.5f;
  EXPECT_EQ(say("itembuy plasma rifle"), texts{"status You can't aford that item currently."});
  EXPECT_EQ(me().weapons.size(), 1);
}

TEST_F(combat, AComponentBeyondTenIsPaidForAndNotAdded) {
  me().components = 10;
  // The price is taken before the limit of 10 is checked, so 1000 credits become 950 although the
  // component is not added.
  EXPECT_EQ(say("itembuy upgrade component"), (texts{"status You spent 50 credits.", "getitem",
                                                     "status You can only have 10 upgrade components at a time."}));
  EXPECT_EQ(me().components, 10);
  EXPECT_FLOAT_EQ(me().credits, 950);
}

TEST_F(combat, TheTerminalAndBenchNeedTheirConsoleFunctions) {
  // A weapon and components are at hand, so the missing console functions are what is left to
  // refuse the commands.
  me().weapons.append(rifle());
  me().components = 3;
  ships[1].consoles[1].functions.clear();
  EXPECT_EQ(say("consoleuse galactic network access"), texts{});
  EXPECT_EQ(say("itembuy medkit"), texts{});
  EXPECT_EQ(say("weapupgrade plasma rifle"), texts{});
  // Chosen directly, since "weapupgrade" was refused; otherwise "upgrade damage" would be silent
  // merely for want of a chosen weapon.
  me().upgradeweapon = 1;
  EXPECT_EQ(say("upgrade damage"), texts{});
  EXPECT_FLOAT_EQ(me().credits, 1000);
  EXPECT_EQ(me().components, 3);
}

// ---------------------------------------------------------------- upgrades

TEST_F(combat, UpgradesSpendOneComponentEachUpToTheLimits) {
  EXPECT_EQ(say("consoleuse upgrade"), texts{"status You don't have any weapons to upgrade currently."});
  say("itembuy fusion cutter");
  EXPECT_EQ(say("consoleuse upgrade"), texts{"status You don't have any components to upgrade your weapons with."});
  me().components = 10;
  EXPECT_EQ(say("upgrade damage"), texts{});  // no weapon chosen yet
  EXPECT_EQ(say("consoleuse upgrade"), (texts{"clearmenu", "addmenuitem fusion cutter",
                                              "status Select weapon to upgrade.", "multimenu weapupgrade"}));
  EXPECT_EQ(say("weapupgrade fusion cutter"),
            (texts{"clearmenu", "addmenuitem damage", "addmenuitem range", "multimenu upgrade"}));
  EXPECT_EQ(me().upgradeweapon, 1);
  // The cutter starts at damage 20 and gains 6 a step, so the fifth step lands exactly on its
  // maximum of 50.
  for (int32_t damage : {26, 32, 38, 44, 50}) {
    EXPECT_EQ(say("upgrade damage"), texts{"status fusion cutter damage upgraded."});
    EXPECT_EQ(me().weapons[1].damage, damage);
  }
  EXPECT_EQ(say("upgrade damage"), texts{"status The damage on this weapon is already maxt out."});
  // Range grows by 5 from 3. The limit of 15 is checked before the step is added, so 13 still
  // passes and ends at 18, beyond the limit.
  for (int32_t range : {8, 13, 18}) {
    EXPECT_EQ(say("upgrade range"), texts{"status fusion cutter range upgraded."});
    EXPECT_EQ(me().weapons[1].range, range);
  }
  EXPECT_EQ(say("upgrade range"), texts{"status The range on this weapon is maxt out."});
  // Five damage and three range steps cost 8 of the 10 components; the two refusals at the limits
  // cost nothing.
  EXPECT_EQ(me().components, 2);
  me().components = 0;
  // Takes damage off its maximum so that the lack of components is the reason for refusal. Range
  // stays at 18, past its limit, and is still refused for components: that check comes first.
  me().weapons[1].damage = 0;
  EXPECT_EQ(say("upgrade damage"), texts{"status You don't have anymore upgrade components."});
  EXPECT_EQ(say("upgrade range"), texts{"status You don't have anymore upgrade components."});
  EXPECT_EQ(me().weapons[1].damage, 0);
}

// ---------------------------------------------------------------- fighting

TEST_F(combat, AShotHitsWithinRangeOnTheSameDeckOnly) {
  struct target {
    const char* name;
    int64_t x, z;
    const char* area;
    int32_t health;
  };
  // The shooter stands at x 20 on deck 1 with range 5, so 15 and 25 are the last places hit, and
  // 14 and 26 the first ones missed.
  const target cases[] = {
      {"range to the right", 25, 1, "kessara outpost", 90},  {"range to the left", 15, 1, "kessara outpost", 90},
      {"beyond the right", 26, 1, "kessara outpost", 100},   {"beyond the left", 14, 1, "kessara outpost", 100},
      {"same x, other deck", 20, 2, "kessara outpost", 100}, {"same spot, other area", 20, 1, "tarsis", 100},
  };
  for (const target& c : cases) {
    TearDown();
    SetUp();
    const long other = bystander(54002, c.x, c.z, c.area);
    armed(rifle());
    const texts got = say("fireweapon");
    EXPECT_EQ(players[other].health, c.health) << c.name;
    EXPECT_EQ(me().health, 500) << c.name;  // the shooter stands in its own range
    // The closing message carries the weapon's range and damage, and is sent whether or not
    // anybody was hit.
    EXPECT_EQ(got.back(), "efire5,10") << c.name;
    // A miss costs a round too.
    EXPECT_EQ(me().weapons[1].ammo, 19) << c.name;
  }
}

TEST_F(combat, FiringSoundsOnTheDeckAndWaitsForTheWeapon) {
  // Far out of range but on the shooter's deck, so this player hears the shot; the next one shares
  // the shooter's x but stands on deck 3 and hears nothing.
  bystander(54002, 90, 1);
  bystander(54003, 20, 3);
  armed(rifle());
  // Shows that nothing from the setup is waiting, so the next take() holds the shot alone.
  EXPECT_EQ(take(), (std::vector<sentmessage>{}));
  command cmd = commandfrom(me().id, "fireweapon");
  runchain(cmd);
  // The sound message starts with the shooter's x, y and z; "efire" goes to the shooter alone.
  EXPECT_EQ(take(), (std::vector<sentmessage>{{54001, "fire20,0,1,sounds/plasma rifle.ogg"},
                                              {54002, "fire20,0,1,sounds/plasma rifle.ogg"},
                                              {54001, "efire5,10"}}));
  // Sent at once, well within the wait of 300, so it is dropped without a reply and without using
  // a round.
  EXPECT_EQ(say("fireweapon"), texts{});
  EXPECT_EQ(me().weapons[1].ammo, 19);
}

TEST_F(combat, FiringIsRefusedWithoutAWeaponAmmunitionOrInAPeacefulArea) {
  EXPECT_EQ(say("fireweapon"), texts{"status You arn't wielding any weapon."});
  weapon empty = rifle();
  empty.ammo = 0;
  armed(empty);
  EXPECT_EQ(say("fireweapon"), texts{});
  // A weapon that names no ammunition type fires with none loaded, and its count stays at 0
  // instead of going negative.
  me().weapons[1].ammotype.clear();
  EXPECT_EQ(say("fireweapon").back(), "efire5,10");
  EXPECT_EQ(me().weapons[1].ammo, 0);
  me().area = "inderion station";
  // The shot above restarted the wait; clearing it leaves the peaceful area as the reason for
  // refusal.
  me().weapons[1].firetimer2 = -1000;
  EXPECT_EQ(say("fireweapon"), texts{"status You can't engage in combat in this area."});
}

TEST_F(combat, AFusionCutterFiresOnlyOnceItsAmmunitionIsUsed) {
  say("itembuy fusion cutter");
  EXPECT_EQ(say("weap 1"), texts{"status fusion cutter"});
  me().weapons[1].firetimer2 = -1000;
  EXPECT_EQ(say("fireweapon"), texts{});
  EXPECT_EQ(say("ammocheck"), texts{"status 0 fusion cutter ammo remaining."});
  say("itembuy fusion cutter ammo");
  EXPECT_EQ(say("itemuse fusion cutter ammo"), texts{"fire20,0,1,sounds/fusioncutterreload.ogg"});
  EXPECT_EQ(me().weapons[1].ammo, 5);
  // A used item keeps its place in the inventory and is only marked, so the same pack can't load
  // the weapon twice.
  EXPECT_EQ(me().inventory[1].used, 1);
  EXPECT_EQ(say("itemuse fusion cutter ammo"), texts{});
  EXPECT_EQ(say("fireweapon").back(), "efire3,20");
  EXPECT_EQ(say("ammocheck"), texts{"status 4 fusion cutter ammo remaining."});
}

TEST_F(combat, WieldingTakesOnlyAWeaponThePlayerHas) {
  me().weapons.append(rifle());
  // With one weapon held, 1 is the sole valid index: 0 and 2 lie just outside it, and "x" is no
  // number.
  for (const char* n : {"weap 0", "weap 2", "weap -1", "weap x"}) {
    EXPECT_EQ(say(n), texts{}) << n;
    EXPECT_EQ(me().curweapon, 0) << n;
  }
  EXPECT_EQ(say("weap 1"), texts{"status plasma rifle"});
  EXPECT_EQ(me().curweapon, 1);
}

TEST_F(combat, AReportedWoundCountsOnlyAsABoundedPositiveNumber) {
  struct wound {
    const char* text;
    int32_t health;
  };
  // A negative wound must not heal. 4294967297 is 2^32 + 1 and would shrink to a wound of 1 if cut
  // to 32 bits; it has to count as huge, and health stops at 0.
  const wound cases[] = {{"phit 30", 470}, {"phit 0", 500},         {"phit -50", 500},
                         {"phit x", 500},  {"phit 99999999999", 0}, {"phit 4294967297", 0}};
  for (const wound& c : cases) {
    me().health = 500;
    say(c.text);
    EXPECT_EQ(me().health, c.health) << c.text;
  }
  EXPECT_EQ(say("healthcheck"), texts{"status You have 0 remaining out of 500"});
}

TEST_F(combat, AHitIsRelayedOnlyInItsRebuiltForm) {
  // Another deck and well out of range, yet in the same area, which is what decides who gets the
  // relay; the player in tarsis gets nothing.
  const long near = bystander(54002, 0, 7);
  bystander(54003, 0, 1, "tarsis");
  struct relay {
    const char* sent;
    const char* relayed;  // nullptr: nothing
  };
  // Two numbers are read out of the text and a new message is written from them, so trailing words
  // are lost and " 7abc, -2xyz" becomes 7,-2. Without the "ehit" start or a second number nothing
  // is sent.
  const relay cases[] = {
      {"hit ehit3,40", "ehit3,40"},
      {"hit ehit3,40status You died", "ehit3,40"},
      {"hit ehit 7abc, -2xyz", "ehit7,-2"},
      {"hit status You have been removed", nullptr},
      {"hit ehit12", nullptr},
      {"hit getship orion", nullptr},
  };
  for (const relay& c : cases) {
    command cmd = commandfrom(me().id, c.sent);
    runchain(cmd);
    const std::vector<sentmessage> want =
        c.relayed ? std::vector<sentmessage>{{54002, c.relayed}} : std::vector<sentmessage>{};
    EXPECT_EQ(take(), want) << c.sent;
  }
  // Relaying a hit does not itself wound the receiver.
  EXPECT_EQ(players[near].health, 100);
}

// ---------------------------------------------------------------- items

TEST_F(combat, AMedkitHealsTenOnceAndOnlyBelowTheMaximum) {
  me().inventory.append().name = "medkit";
  me().inventory.append().name = "medkit";
  // Below 500, so the full 10 is added and health ends at 505, above the maximum; the second
  // medkit is then refused and stays unused.
  me().health = 495;
  EXPECT_EQ(say("itemuse medkit"), texts{"status Health restored by 10 units."});
  EXPECT_EQ(me().health, 505);
  EXPECT_EQ(me().inventory[1].used, 1);
  EXPECT_EQ(me().inventory[2].used, 0);
  EXPECT_EQ(say("itemuse medkit"), texts{"status You are already at max health."});
  EXPECT_EQ(me().inventory[2].used, 0);
  EXPECT_EQ(say("inventory"), (texts{"addinventory medkit", "inventorymenu"}));
}

TEST_F(combat, TheTractorModuleInstallsOnceAndUsesEveryModule) {
  me().inventory.append().name = "tractor beam module";
  me().inventory.append().name = "tractor beam module";
  EXPECT_EQ(say("itemuse tractor beam module"), (texts{"suitupgrade", "status Tractor beam module installed."}));
  EXPECT_EQ(me().tmodule, 1);
  // One use marks both modules, so the next command finds none left and is silent.
  EXPECT_EQ(me().inventory[2].used, 1);
  EXPECT_EQ(say("itemuse tractor beam module"), texts{});
  // A fresh module gets an explanation instead of silence, and is not used up.
  me().inventory.append().name = "tractor beam module";
  EXPECT_EQ(say("itemuse tractor beam module"), texts{"status You already have this module installed."});
  EXPECT_EQ(me().inventory[3].used, 0);
}

TEST_F(combat, ItemsThePlayerDoesNotHoldDoNothing) {
  item& used = me().inventory.append();
  used.name = "builder staff";
  used.used = 1;
  // Low enough that a medkit would heal, so unchanged health shows that none was used.
  me().health = 100;
  for (const char* text : {"itemuse builder staff", "itemuse administration staff", "itemuse medkit", "itemuse "})
    EXPECT_EQ(say(text), texts{}) << text;
  EXPECT_EQ(me().health, 100);
  me().inventory.append().name = "administration staff";
  me().inventory.append().name = "administration staff";
  // Every staff held answers for itself, hence two menus, and neither is used up.
  EXPECT_EQ(say("itemuse administration staff"), (texts{"adminmenu", "adminmenu"}));
  EXPECT_EQ(say("inventory"),
            (texts{"addinventory administration staff", "addinventory administration staff", "inventorymenu"}));
}
