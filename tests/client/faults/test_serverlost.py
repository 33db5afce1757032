"""The real client and the real server through the server's faults: a new character in a world
of one skill ends its creation without a menu it could not leave; the server killed and started
again is noticed in the game (nothing heard from it for 45 s), and the player signs in again
without restarting the client; a server gone when the player quits lets the quit menu's "yes"
return to the title menu after a few seconds.

Everything runs in a private network namespace with loopback alone (playrig enters it), nginx
and the server too.
"""

import unittest

from playrig import LOST, TITLE, PlayRig, waitfor
from zworld import crlf

SKILLMENU = "Select a skill from the list. Press i to get info on a skill."
COMPLETE = "Creation complete. You may now proceed."


class ServerLost(PlayRig):
    def prepare(self, world):
        super().prepare(world)
        world.write("skills.lst", crlf(["skill", "skillname piloting", "skilldesc Flies a ship from the helm."]))
        world.add_player("dara velo", finished=0, x=45, y=0, z=0)
        world.write("accounts/dara.account", crlf(["password tansy", "player dara velo"]))

    def killserver(self):
        self.world.process.kill()  # no word to anybody, nothing saved
        self.world.process.wait(5)
        self.world.stop()

    def ingame(self):
        """The game loop answers its keys: C speaks the player's place."""
        self.key("c", "Location: 45, 0, 0")

    def test_one_skill_world_then_the_server_lost_and_back_then_lost_at_quitting(self):
        self.startclient()
        self.connect()
        self.login("dara", "tansy")

        # The world has one skill: the one menu, then creation ends with it.
        mark = self.key("Return", SKILLMENU)
        self.key("Down", "piloting")
        self.key("Return", COMPLETE)
        self.assertNotIn("Now select your second skill you wish your player to have.", self.said()[mark:])
        self.ingame()

        # Killed and started again: the new server does not know the player and sends nothing.
        self.killserver()
        self.world.start()
        mark = len(self.said())
        self.hear(LOST, mark, wait=70)
        self.hear(TITLE, mark)

        # Signed in again from the title menu, with the same client.
        self.connect()
        self.login("dara", "tansy")
        mark = self.key("Return")
        # The killed server may not have kept the finished creation: then it runs once more.
        if waitfor(lambda: SKILLMENU in self.said()[mark:], 5.0):
            self.key("Return", COMPLETE)
        self.ingame()

        # The server gone for good: "yes" waits a few seconds for its answer, then the title.
        self.killserver()
        self.key("Escape", "Are you really sure you want to quit?")
        self.key("Down", "yes")
        mark = self.key("Return")
        self.hear(LOST, mark, wait=10)
        self.hear(TITLE, mark)


if __name__ == "__main__":
    unittest.main()
