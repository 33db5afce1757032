"""The real client and the real server when what the client waits for does not come: a server
gone while the player is at the character menu, and a web server gone when a character enters
the game.

Everything runs in a private network namespace with loopback alone (playrig enters it), nginx
and the server too.
"""

import unittest

from playrig import LOST, TITLE, PlayRig, waitfor

NOFILE = "The player file of dara velo could not be downloaded."
HELD = "The player file of dara velo has not been downloaded yet."


class Waits(PlayRig):
    def prepare(self, world):
        super().prepare(world)
        world.add_player("dara velo", finished=1, x=45, y=0, z=0)
        world.write("accounts/dara.account", "password tansy\r\nplayer dara velo\r\n")
        world.add_player("lio tam", finished=1, x=40, y=0, z=0)
        world.write("accounts/lio.account", "password fern\r\nplayer lio tam\r\n")

    def test_a_server_gone_at_the_character_menu_is_given_up_in_seconds(self):
        self.startclient()
        self.connect()
        self.login("dara", "tansy")
        self.world.process.kill()  # no word to anybody
        self.world.process.wait(5)
        mark = self.key("Escape")
        self.hear(LOST, mark, wait=20)
        self.hear(TITLE, mark)
        # The title menu works: the connect prompt opens.
        self.key("Down", "connect to server")

    def test_a_web_server_gone_at_entry_holds_the_player_until_it_is_back(self):
        # Another player on the same deck hears every step the server takes from the client.
        watcher = self.newplayer("lio", "fern", "lio tam")
        self.startclient()
        self.connect()
        self.login("dara", "tansy")
        self.stopnginx()
        mark = self.key("Return", NOFILE)

        # Walking says once why it does nothing, and no step reaches the server.
        for _ in range(2):
            self.walk(1.5)
        self.hear(HELD, mark)
        self.assertEqual(self.said()[mark:].count(HELD), 1, self.said()[mark:])
        self.assertEqual([m for m in watcher.barrier() if m.startswith("walk")], [])
        self.key("c", "Location: 0, 0, 0")  # no player file: no place known

        # The web server back: the files are fetched again within seconds and the game goes on
        # from the place the server kept.
        self.startnginx()
        self.assertTrue(waitfor(lambda: "inderion%20station.ship" in self.accesses(), 30.0), self.accesses())
        self.key("c", "Location: 45, 0, 0")
        self.walk(1.0)
        steps = watcher.until(lambda m: m.startswith("walk"), 10.0)
        self.assertTrue(steps[-1].startswith("walk46,0,0,"), steps[-1])


if __name__ == "__main__":
    unittest.main()
