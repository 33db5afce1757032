"""World files the server may not read, against the real server run as an ordinary user (as an
operator's service runs it, on a world restored from a backup as root): a ship, a station with
a ship docked in it, a character, an account and "skills.lst". Each is named on the server's
output, none is taken as empty, written over or removed through a start, a play and a stop, the
docked ship stays as its file says, and once the files are mended a restart brings it all back.
A folder in the place of a ship file, which stops root as well, is left alone the same way."""

import os
import signal
import time
import unittest

from zworld import STATION, WorldTestCase, crlf

LOADFAILED = "status The server could not load that character. Please try again later."
BOUND = 5.0  # seconds the player tick may take to bind a player to its station

# A station's console offering the sale of a docked ship, at x 5 of deck 0.
CONSOLE = ["console", "consolename trade", "consolex 5", "consoley 0", "consolez 0",
           "consolefunction sell a vessel", "endconsole"]
# Written as an operator would, not as the server's saver does (it opens with an empty line).
LOCKED = {
    "ships/tug.ship": crlf(["hull 500", "maxhull 500", "secx 3", "secy 4", "secz 5", "owner Bo Ray"]),
    "ships/haven.ship": crlf(["hull 2000", "maxhull 2000", "frequency 44300"] + CONSOLE),
    "players/Bo Ray": crlf(["", "finished 1", "x 0", "y 0", "z 0", f"area {STATION}", "credits 987654",
                            "rank captain", "chat 0"]),
    "accounts/cy.account": crlf(["password pw", "player Cy Dee"]),
    "skills.lst": crlf(["skill", "skillname engineering", "skilldesc Keeps a ship's systems running."]),
}
SKIFF = ["hull 80", "maxhull 80", "curship haven", "shipx 1", "shipy 0", "shipz 0", "owner Di Fox", "price 300"]


class Unreadable(WorldTestCase):
    started = False

    def prepare(self, world):
        world.add_ship(STATION, ["", "hull 1000", "maxhull 1000", "frequency 44200"] + CONSOLE)
        world.add_account("ann", "pw", ["Ann Lee", "Bo Ray", "Di Fox"])
        world.add_player("Ann Lee")
        world.add_player("Di Fox", area="haven")
        world.add_account("cy", "pw", ["Cy Dee"])
        world.add_player("Cy Dee")
        world.add_ship("skiff", SKIFF)
        os.makedirs(world.path("ships/wreck.ship"))  # a folder where a ship file should be
        for name, text in LOCKED.items():
            world.write(name, text)
            world.lock_out(name)
        world.as_ordinary_user()

    def logged(self):
        return self.world.serverlog().decode("latin-1")

    def signin(self, user):
        c = self.newclient()
        c.connect()
        return c, c.login(user, "pw")

    def at_console(self, c):
        """Walks to the console and uses it once the player tick has bound the player to its
        station (a supervisor pass, its ship handling tick included, has run since the entry)."""
        c.command("walk5,0,0,step,metal")
        deadline = time.monotonic() + BOUND
        while "functionmenu" not in c.command("action"):
            self.assertLess(time.monotonic(), deadline, "the player was never bound to its station")
            time.sleep(0.05)
        return c.command("consoleuse sell a vessel")

    def stop(self):
        self.world.process.send_signal(signal.SIGTERM)
        self.assertEqual(self.world.process.wait(10), 0)
        self.world.stop()

    def test_unreadable_files_are_named_kept_and_come_back_once_mended(self):
        self.world.start()
        for name in list(LOCKED) + ["ships/wreck.ship"]:
            if not name.startswith(("players/", "accounts/")):
                self.assertRegex(self.logged(), f"cannot read {name}: .+", name)

        ann, got = self.signin("ann")
        self.assertEqual(got, [])
        self.assertIn("Bo Ray", ann.playerlist())
        self.assertEqual(ann.command("setname Bo Ray"), [LOADFAILED, "playerlist"], "not entered, told so, and back at the menu")
        self.assertRegex(self.logged(), "cannot read players/Bo Ray: .+")
        ann.enter("Ann Lee")  # still at the character menu
        self.assertEqual(self.at_console(ann), ["clearmenu", "status Select a ship to sell.", "multimenu sellship"])
        _, got = self.signin("cy")
        self.assertEqual(got, [LOADFAILED], "an account that cannot be read is not refused as unknown")
        self.assertRegex(self.logged(), "cannot read accounts/cy.account: .+")
        self.stop()

        for name, text in LOCKED.items():
            self.assertTrue(self.world.exists(name), f"{name} was removed")
            self.world.let_in(name)
            with self.subTest(name=name):
                self.assertEqual(self.world.read(name), text)
        self.assertTrue(os.path.isdir(self.world.path("ships/wreck.ship")))
        skiff = self.world.read("ships/skiff.ship").split("\r\n")
        for line in ("hull 80", "curship haven", "owner Di Fox"):
            self.assertIn(line, skiff, "the ship docked in the station that could not be read stays")

        self.world.start()
        self.assertNotRegex(self.logged(), "cannot read (ships/(tug|haven)|players|accounts|skills)")
        bo, _ = self.signin("ann")
        bo.playerlist()
        bo.enter("Bo Ray")
        di = self.world.player("ann", "pw", "Di Fox")
        self.clients.append(di)
        self.assertIn("addmenuitem skiff", self.at_console(di), "the station and its docked ship are back")
        cy, got = self.signin("cy")
        self.assertEqual(got, [])
        cy.playerlist()
        cy.command("newplayer Cy New")
        cy.playerlist()
        cy.send("setname Cy New")
        self.assertIn("addskill engineering", cy.upto("skillmenu"))
        self.stop()
        tug = self.world.read("ships/tug.ship")
        self.assertTrue(tug.startswith("\r\n") and "\r\nhull 500\r\n" in tug, "the tug was back in play and saved")
        self.assertIn("\r\ncredits 987654\r\n", self.world.read("players/Bo Ray"))
        self.assertIn("\r\nrank captain\r\n", self.world.read("players/Bo Ray"))


if __name__ == "__main__":
    unittest.main()
