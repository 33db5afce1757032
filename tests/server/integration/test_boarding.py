"""Aboard a ship on the sample world, against the real binary: a player walks to a ship docked in
the station, boards it through its airlock, opens the flight console and gets its functions,
and leaves through the airlock again, back to where the ship lies; cargo is loaded into it from
the station's cargo console only."""

import os
import shutil
import time
import unittest

from zworld import WorldTestCase, STATION, crlf

SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "server")
TEMPLATE = os.path.join(SAMPLE, "ship classes", "fighter", "kestrel")
SHIP = "dart"
BOUND = 5.0  # seconds the player tick may take to bind the ship


class Boarding(WorldTestCase):
    def prepare(self, world):
        # The sample world under the rig's own settings, with a fighter docked in the station's
        # bay at x 10.
        shutil.copytree(SAMPLE, world.folder, dirs_exist_ok=True,
                        ignore=lambda folder, names: ["settings"] if os.path.samefile(folder, SAMPLE) else [])
        with open(TEMPLATE, newline="") as f:
            template = f.read().splitlines()
        world.add_ship(SHIP, template + [f"curship {STATION}", "shipx 10", "shipy 0", "shipz 0"])
        world.add_account("ann", "pw")
        with open(world.path("accounts/ann.account"), "a", newline="") as f:
            f.write("player ann lee\r\n")
        world.add_player("ann lee", x=9)

    def test_board_open_a_console_and_leave(self):
        c = self.world.player("ann", "pw", "ann lee")
        self.clients.append(c)
        c.command("walk10,0,0,step,metal")
        self.assertEqual(c.command("action"), ["airlockmenu 1"])
        self.assertEqual(c.command("board 1"), [f"getship {SHIP}", "coords2,0,0"])
        self.assertTrue(os.path.exists(os.path.join(self.world.web, f"{SHIP}.ship")), "the map was published")

        # The player tick binds the ship from the area; then the flight console at x 22 opens.
        c.command("walk22,0,0,step,metal")
        functions = []
        deadline = time.monotonic() + BOUND
        while not functions and time.monotonic() < deadline:
            functions = c.command("action")
            if not functions:
                time.sleep(0.1)
        self.assertEqual(functions[-1], "functionmenu")
        self.assertIn("addfunction dock to another spacecraft", functions)
        self.assertIn("addfunction undock from current spacecraft", functions)
        self.assertTrue(all(f.startswith("addfunction ") for f in functions[:-1]), functions)

        c.command("walk2,0,0,step,metal")
        self.assertEqual(c.command("action"), [f"getship {STATION}", "coords10,0,0"])
        self.assertIn("status civilion ann lee located at inderion station", c.command("who"))

    def test_cargo_moves_only_from_the_cargo_console(self):
        c = self.world.player("ann", "pw", "ann lee")
        self.clients.append(c)
        for answer in ("loadship", "unloadship"):
            self.assertEqual(c.command(f"{answer} {SHIP}"), [], f"{answer} with no console open")
        # The station's cargo console stands at x 120.
        c.command("walk120,0,0,step,metal")
        functions = c.command("action")
        self.assertIn("addfunction load cargo abord vessel", functions)
        got = c.command(f"loadship {SHIP}")
        self.assertEqual(len(got), 1, got)
        self.assertTrue(got[0].startswith("status Your cargo has been loaded and its bound for "), got)


if __name__ == "__main__":
    unittest.main()
