"""Trade on the sample world, against the real binary: a player orders a fighter at the
station's shipyard, names it, renames it and sells it at the station's trade console, and buys
a rifle at the galactic network terminal; no ship is bought into another player's ship, none
is sold while cargo is bound for it, and ships renamed with their shuttles aboard keep them."""

import os
import shutil
import time
import unittest

from zworld import BrokenFolder, WorldTestCase

SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "server")
BOUND = 5.0  # seconds the player tick may take to bind the station
FAILED = "status The server could not save that. Please try again later."
STATION = "inderion station"
DENIED = "status You do not have authorized access to this vessel. Access denyed."


def template(folder, name):
    """A class file of the sample world as lines."""
    with open(os.path.join(SAMPLE, "ship classes", folder, name), newline="") as f:
        return f.read().splitlines()


def docked(lines, owner=None, x=10):
    """A ship from a class file, docked in the station's bay, with its owner."""
    return lines + ([f"owner {owner}"] if owner else []) + [f"curship {STATION}", f"shipx {x}", "shipy 0", "shipz 0"]


def drop_control(messages):
    """The keep-alive pings that may arrive at any time are not replies to the command."""
    return [m for m in messages if m != "ping"]


class Trade(WorldTestCase):
    def prepare(self, world):
        shutil.copytree(SAMPLE, world.folder, dirs_exist_ok=True,
                        ignore=lambda folder, names: ["settings"] if os.path.samefile(folder, SAMPLE) else [])
        world.add_account("ann", "pw")
        with open(world.path("accounts/ann.account"), "a", newline="") as f:
            f.write("player ann lee\r\n")
        world.add_player("ann lee", x=9, rank="civilion")
        # Another player's lancer in the station's bay, with a guest standing at its flight
        # console; a rich buyer of ships with shuttles, who owns a ship that cargo is bound for.
        world.add_ship("bastion", docked(template("warship", "lancer"), owner="bo lee"))
        world.add_account("cy", "pw", ["cy ray"])
        world.add_player("cy ray", x=44, area="bastion", rank="civilion")
        world.add_ship("depot", docked(template("fighter", "sparrow"), owner="di fox", x=12))
        world.add_ship("hauler", docked(template("freighter", "mule"), x=14)
                       + ["dest depot", "cargo", "cargox 20", "cargoy 0", "cargoz 0", "cargoname a cargo crate",
                          "cargoamount 50", "endcargo"])
        world.add_account("di", "pw", ["di fox"])
        world.add_player("di fox", x=9, rank="civilion", extra=["credits 100000"])

    def until_bound(self, c, text, accept):
        """Sends `text` until its reply passes `accept` (the station binds on the next tick)."""
        deadline = time.monotonic() + BOUND
        while True:
            got = drop_control(c.command(text))
            if accept(got) or time.monotonic() >= deadline:
                return got
            time.sleep(0.1)

    def open_console(self, c, x):
        c.command(f"walk{x},0,0,step,metal")
        return self.until_bound(c, "action", lambda got: "functionmenu" in got)

    def test_order_name_rename_and_sell_a_ship(self):
        c = self.world.player("ann", "pw", "ann lee")
        self.clients.append(c)
        self.assertIn("addship fighter", drop_control(c.command("shiplist")))
        types = drop_control(c.command("shiptype fighter"))
        self.assertEqual(types[-1], "shipmenu2")
        self.assertIn("addshiptype sparrow", types)
        self.assertIn("addprice 4500", types)
        self.assertEqual(drop_control(c.command("buyship kestrel")),
                         ["status You need 12000 credits in order to order that ship type."])
        self.assertEqual(drop_control(c.command("nameship hawk")), [])
        self.assertEqual(drop_control(c.command("buyship sparrow")), ["nameship"])
        got = self.until_bound(c, "nameship hawk", lambda got: any(m.startswith("status Your new") for m in got))
        self.assertEqual(len(got), 1, got)
        self.assertRegex(got[0], r"^status Your new ship is at \d+, 0, 0$")
        self.assertTrue(os.path.exists(self.world.path("ships/hawk.ship")))
        self.assertTrue(os.path.exists(os.path.join(self.world.web, "hawk.ship")), "the new ship was published")
        self.assertEqual(drop_control(c.command("nameship hawk two")), [], "one ship per order")

        functions = self.open_console(c, 106)
        self.assertIn("addfunction rename a vessel", functions)
        self.assertEqual(drop_control(c.command("consoleuse rename a vessel")),
                         ["clearmenu", "addmenuitem hawk", "status Select ship to rename.", "multimenu renameship"])
        self.assertEqual(drop_control(c.command("renameship hawk")),
                         ["status Enter a new name for this vessel.", "edit newshipname"])
        self.assertEqual(drop_control(c.command("newshipname veyra")),
                         ["status Their is already a spacecraft registered with that name. Please choose another."],
                         "a planet's name")
        self.assertEqual(drop_control(c.command("newshipname falcon")),
                         ["status The name of your vessel has been changed."])
        self.assertTrue(os.path.exists(self.world.path("ships/falcon.ship")))
        self.assertFalse(os.path.exists(self.world.path("ships/hawk.ship")))
        self.assertFalse(os.path.exists(os.path.join(self.world.web, "hawk.ship")), "the old name's copy is gone")
        self.assertEqual(drop_control(c.command("newshipname eagle")), [], "one rename per pick")
        self.assertEqual(drop_control(c.command("sellship falcon")),
                         ["status You receive 4500 credits for the selling of your ship."])
        self.assertEqual(drop_control(c.command("sellship falcon")), [], "a sold ship is sold once")
        deadline = time.monotonic() + BOUND
        while os.path.exists(os.path.join(self.world.web, "falcon.ship")) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertFalse(os.path.exists(os.path.join(self.world.web, "falcon.ship")), "a destroyed ship's copy goes")

    def test_a_purchase_whose_charge_cannot_be_saved_makes_nothing(self):
        c = self.world.player("ann", "pw", "ann lee")
        self.clients.append(c)
        c.command("shiptype fighter")
        self.assertEqual(drop_control(c.command("buyship sparrow")), ["nameship"])
        with BrokenFolder(self.world, "players"):
            got = self.until_bound(c, "nameship hawk", lambda got: FAILED in got)
        self.assertEqual(got, [FAILED])
        self.assertFalse(os.path.exists(self.world.path("ships/hawk.ship")))
        self.assertFalse(os.path.exists(os.path.join(self.world.web, "hawk.ship")))
        got = drop_control(c.command("nameship hawk"))
        self.assertEqual(len(got), 1, got)
        self.assertRegex(got[0], r"^status Your new ship is at \d+, 0, 0$")
        with open(self.world.path("ships/hawk.ship"), newline="") as f:
            self.assertIn("\r\nowner ann lee\r\n", f.read())
        with open(self.world.path("players/ann lee"), newline="") as f:
            self.assertIn("\r\ncredits 500\r\n", f.read(), "the charge is saved with the ship")

    def test_no_ship_is_bought_into_another_players_ship(self):
        c = self.newplayer("cy", "pw", "cy ray")
        # Bound to the lancer once its console turns the guest away.
        self.assertEqual(self.until_bound(c, "action", lambda got: DENIED in got), [DENIED])
        self.assertIn("addshiptype skiff", drop_control(c.command("shiptype shuttle")))
        self.assertEqual(drop_control(c.command("buyship skiff")), ["nameship"])
        self.assertEqual(drop_control(c.command("nameship squatter")),
                         ["status There is no free bay here for a new vessel."])
        self.assertFalse(os.path.exists(self.world.path("ships/squatter.ship")))
        with open(self.world.path("players/cy ray"), newline="") as f:
            self.assertIn("\r\ncredits 5000\r\n", f.read(), "nothing charged")
        self.assertEqual(drop_control(c.command("action")), [DENIED], "nothing docked in the lancer either")

    def test_no_sale_of_a_ship_that_cargo_is_bound_for(self):
        c = self.newplayer("di", "pw", "di fox")
        self.assertIn("addfunction sell a vessel", self.open_console(c, 106))
        self.assertIn("addmenuitem depot", drop_control(c.command("consoleuse sell a vessel")))
        self.assertEqual(drop_control(c.command("sellship depot")),
                         ["status Cargo is bound for that vessel. Unable to sell it at this time."])
        self.assertTrue(os.path.exists(self.world.path("ships/depot.ship")))
        with open(self.world.path("players/di fox"), newline="") as f:
            self.assertIn("\r\ncredits 100000\r\n", f.read(), "nothing paid")

    def test_ships_with_their_shuttles_aboard_are_renamed_and_the_shuttles_follow(self):
        c = self.newplayer("di", "pw", "di fox")
        for kind, cls, name in (("warship", "lancer", "valiant"), ("explorer", "pathfinder", "seeker")):
            c.command(f"shiptype {kind}")
            self.assertEqual(drop_control(c.command(f"buyship {cls}")), ["nameship"], cls)
            got = self.until_bound(c, f"nameship {name}", lambda got: any(m.startswith("status Your new") for m in got))
            self.assertRegex(got[-1], r"^status Your new ship is at \d+, 0, 0$", cls)
        self.assertIn("addfunction rename a vessel", self.open_console(c, 106))
        for old, new, shuttles in (("valiant", "vanguard", 2), ("seeker", "pathway", 1)):
            self.assertEqual(drop_control(c.command(f"renameship {old}")),
                             ["status Enter a new name for this vessel.", "edit newshipname"], old)
            self.assertEqual(drop_control(c.command(f"newshipname {new}")),
                             ["status The name of your vessel has been changed."], old)
            self.assertTrue(os.path.exists(self.world.path(f"ships/{new}.ship")), old)
            self.assertFalse(os.path.exists(self.world.path(f"ships/{old}.ship")), old)
            for i in range(1, shuttles + 1):
                with open(self.world.path(f"ships/{old} shuttle {i}.ship"), newline="") as f:
                    self.assertIn(f"\r\ncurship {new}\r\n", f.read(), f"{old} shuttle {i} lies in the renamed ship")
        menu = drop_control(c.command("consoleuse rename a vessel"))
        self.assertIn("addmenuitem vanguard", menu)
        self.assertIn("addmenuitem pathway", menu)

    def test_buy_and_wield_a_rifle(self):
        c = self.world.player("ann", "pw", "ann lee")
        self.clients.append(c)
        self.assertIn("addfunction galactic network access", self.open_console(c, 140))
        terminal = drop_control(c.command("consoleuse galactic network access"))
        self.assertEqual(terminal[-1], "multimenu itembuy")
        self.assertIn("addmenuitem plasma rifle", terminal)
        self.assertEqual(drop_control(c.command("itembuy plasma rifle")),
                         ["status You spent 1500 credits.", "getitem"])
        self.assertEqual(drop_control(c.command("weap 1")), ["status plasma rifle"])
        self.assertEqual(drop_control(c.command("ammocheck")), ["status 20 plasma energy remaining."])
        self.assertEqual(drop_control(c.command("fireweapon")), ["status You can't engage in combat in this area."])


if __name__ == "__main__":
    unittest.main()
