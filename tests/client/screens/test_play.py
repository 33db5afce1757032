"""The whole game on this machine: the real zephrinserver on a copy of the sample world, nginx
serving its web folder on 127.0.0.1:80, and the real zephrin under a private Xvfb display,
driven with xdotool and heard through its speech log. A second player, a scripted UDP client
on the same deck, hears the first one walk.

Everything runs in a private network namespace with loopback alone (playrig enters it), nginx
and the server too: the client is given an address typed key by key, and nothing it sends may
leave this machine.
"""

import time
import unittest

from playrig import PlayRig, waitfor
from zworld import crlf


class Play(PlayRig):
    def prepare(self, world):
        super().prepare(world)
        # A second player waits near the docking bay's door, on the same deck.
        world.add_player("mirel tan", finished=1, x=45, y=0, z=0)
        world.write("accounts/mirel.account", crlf(["password tansy", "player mirel tan"]))

    # ---- the game ----

    def test_new_player_walks_and_is_heard(self):
        self.startclient()
        self.connect()

        # A new account, then the login.
        self.key("Down")
        self.key("Down", "create a new account")
        self.key("Return", "Welcome to zephrinia. Enter the name for this new account. Note one player is to have one "
                 "account, and this account name differs to your actual player.")
        self.type("vornik", "Enter password for this new account.")
        mark = len(self.said())
        self.type("kapri7", "Account created successfully.")
        self.hear("Select a menu option.", mark)
        self.key("Down", "login to an already created account")
        self.key("Return", "Enter account username.")
        self.type("vornik", "Enter password for this account.")
        self.type("kapri7", "Welcome. Select menu item.")

        # A new character with two skills.
        self.key("Return", "Enter a first name for your new player.")
        self.type("dara", "Enter last name for this player.")
        mark = self.type("velo", "Welcome. Select menu item.")
        self.key("Return", "Select a skill from the list. Press i to get info on a skill.")
        self.key("Return", "Now select your second skill you wish your player to have.")
        self.hear("Select a skill from the list. Press i to get info on a skill.", mark)
        self.key("Return", "Creation complete. You may now proceed.")

        # Both downloads reach the web server, and the game starts in the docking bay.
        self.assertTrue(waitfor(lambda: "/zephrin/dara%20velo " in self.accesses() and
                                "/zephrin/inderion%20station.ship " in self.accesses()), self.accesses())
        self.key("l", "The docking bay of inderion station. Docked ships rest along the bay from x 0 to 49; stand "
                      "where a ship lies and press enter to board it. The door to the main concourse is at the "
                      "right end of the bay.")

        # The second player, on the same deck, hears the first one walk up to the closed door at
        # the end of the bay, open it and walk through.
        other = self.world.player("mirel", "tansy", "mirel tan")
        try:
            other.log.clear()
            # 49 steps of 300 ms with Control; then the closed door stops them.
            self.xdotool("keydown", "Control_L", "Right")
            try:
                walks = other.until(lambda m: m.startswith("walk49,0,0,"), 40)
                time.sleep(1.0)  # into the door
            finally:
                self.xdotool("keyup", "Right", "Control_L")
            self.assertRegex(walks[-1], r"^walk49,0,0,[0-9]+,metal$")
            self.key("c", "Location: 49, 0, 0")
            self.key("Return")
            other.until(lambda m: m == "dooropen 2", 10)
            self.walk(1.0)
            other.until(lambda m: m.startswith("walk50,0,0,"), 10)
        finally:
            other.close()

        # Escape, yes: back to the account menu.
        self.key("Escape", "Are you really sure you want to quit?")
        self.key("Down", "yes")
        mark = self.key("Return")
        self.hear("Select a menu option.", mark)


if __name__ == "__main__":
    unittest.main()
