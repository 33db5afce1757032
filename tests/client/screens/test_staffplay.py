"""A builder at work in the whole game: the real zephrinserver on a copy of the sample world,
nginx and the real zephrin under Xvfb, as in test_play. The builder's character holds a
"builder staff"; used from the inventory, it opens the builder menu, and the menu's wall chain
adds a wall on the deck the builder stands on. Everybody in the area is told to fetch the map
again: the builder's client downloads it a second time, a second player (a scripted UDP client
on the same deck) hears "getship", and the builder then walks into the new wall and stops there.

Everything runs in a private network namespace with loopback alone (playrig enters it).
"""

import time
import unittest

from playrig import PlayRig, waitfor
from zworld import STATION, crlf

MAP = "/zephrin/inderion%20station.ship "
START = 20  # the builder's x on the docking bay's deck (y 0, z 0)
WALL = 23   # where the new wall stands: nothing else stops a walker there


class StaffPlay(PlayRig):
    def prepare(self, world):
        super().prepare(world)
        world.add_player("kor ansel", finished=1, x=START, y=0, z=0, extra=["item", "itemname builder staff"])
        world.write("accounts/kor.account", crlf(["password brindle9", "player kor ansel"]))
        world.add_player("mirel tan", finished=1, x=45, y=0, z=0)
        world.write("accounts/mirel.account", crlf(["password tansy", "player mirel tan"]))

    def mapdownloads(self):
        return self.accesses().count(MAP)

    def field(self, text, then):
        """Types `text` into a builder's field, each key checked, then Enter."""
        return self.typechecked(text, then)

    def test_builder_adds_a_wall_that_stops_a_walker(self):
        self.startclient()
        self.connect()
        self.key("Down", "login to an already created account")
        self.key("Return", "Enter account username.")
        self.typechecked("kor", "Enter password for this account.")
        self.type("brindle9", "Welcome. Select menu item.")
        self.key("Down", "kor ansel")
        self.key("Return")
        self.assertTrue(waitfor(lambda: self.mapdownloads() == 1 and "/zephrin/kor%20ansel " in self.accesses()),
                        self.accesses())
        self.key("c", f"Location: {START}, 0, 0")

        other = self.world.player("mirel", "tansy", "mirel tan")
        try:
            other.log.clear()
            # The staff, used from the inventory, opens the builder menu.
            self.key("i", "select item from inventory")
            self.key("Down", "builder staff")
            self.key("Return", "select object to build")
            for item in ("build new space structure", "build new planetary body", "build new room", "build new wall"):
                self.key("Down", item)
            self.key("Return", "enter wall x")
            self.field(str(WALL), "enter y coordinate of wall.")
            self.field("0", "enter wall z coordinate")
            self.field("0", "enter length of wall.")
            self.field("0", "Enter the side value for the wall. 1 if it should effect left and right movement, "
                            "0 for up and down.")
            self.field("1", None)  # the chain is sent; the builder menu stays open

            # The map on disk holds the wall, and everybody in the area fetches it again.
            other.until(lambda m: m == f"getship {STATION}", 20)
            self.assertTrue(waitfor(lambda: self.mapdownloads() == 2), self.accesses())
            self.assertIn(crlf(["wall", f"wallx {WALL}", "wally 0", "wallz 0", "walllength 0", "wallside 1",
                                "endwall"]), self.world.read(f"ships/{STATION}.ship"))
            self.key("Escape", "cancel")

            # Two steps to the right, then the wall: the other player hears the steps up to it and
            # none into it, and the builder stands before it.
            self.xdotool("keydown", "Right")
            try:
                walks = other.until(lambda m: m.startswith(f"walk{WALL - 1},0,0,"), 20)
                time.sleep(1.5)  # into the wall
            finally:
                self.xdotool("keyup", "Right")
            self.assertRegex(walks[-1], rf"^walk{WALL - 1},0,0,")
            self.key("c", f"Location: {WALL - 1}, 0, 0")
            for _ in range(100):  # what is still on its way
                if other.receive(0.5) is None:
                    break
            self.assertFalse([m for m in other.log if m.startswith(f"walk{WALL},")], other.log)
        finally:
            other.close()


if __name__ == "__main__":
    unittest.main()
