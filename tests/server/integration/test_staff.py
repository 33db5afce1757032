"""Staff at work on the real binary: a builder's wall reaches everybody in the area and stays in
the station's map through the ship writer's rewrite, and "bootall" ends the server in order
for an administrator only."""

import os
import subprocess
import unittest

from zworld import BrokenFolder, WorldTestCase, STATION

BOUND = 10.0  # seconds any one wait may take
FAILED = "status The server could not save that. Please try again later."
WALL = "wall\r\nwallx 3\r\nwally 0\r\nwallz 0\r\nwalllength 5\r\nwallside 1\r\nendwall\r\n"


class Staff(WorldTestCase):
    def prepare(self, world):
        world.add_account("ann", "pw", ["ann"])
        world.add_account("bob", "pw", ["bob"])
        world.add_player("ann", extra=["item", "itemname builder staff", "item", "itemname administration staff"])
        world.add_player("bob")

    def test_a_wall_reaches_everybody_in_the_area_and_survives_the_save(self):
        ann = self.newplayer("ann", "pw", "ann")
        bob = self.newplayer("bob", "pw", "bob")
        ann.barrier()
        bob.barrier()
        ann.send("newwall3,0,0,5,1")
        ann.upto(f"getship {STATION}", BOUND)
        bob.upto(f"getship {STATION}", BOUND)
        with open(os.path.join(self.world.web, f"{STATION}.ship"), newline="") as f:
            self.assertTrue(f.read().endswith(WALL))
        self.assertEqual(bob.command("newwall9,0,0,5,1"), [], "bob holds no staff")
        ann.send("bootall")
        self.assertEqual(self.world.process.wait(BOUND), 0)
        saved = self.world.read(f"ships/{STATION}.ship")
        self.assertEqual(saved.count(WALL), 1, saved)

    def test_a_part_that_cannot_be_written_is_told_and_not_published(self):
        ann = self.newplayer("ann", "pw", "ann")
        bob = self.newplayer("bob", "pw", "bob")
        before = self.world.read(f"ships/{STATION}.ship")
        published = self.world.read(f"web/{STATION}.ship")
        with BrokenFolder(self.world, "ships"):
            self.assertEqual(ann.command("newwall3,0,0,5,1"), [FAILED])
            self.assertEqual(ann.command("newship1,2,3,,,100,100,nova,freighter,9,e.ogg"), [FAILED])
        self.assertEqual(bob.barrier(), [], "nothing published")
        self.assertEqual(self.world.read(f"ships/{STATION}.ship"), before)
        self.assertFalse(self.world.exists("ships/nova.ship"))
        self.assertEqual(self.world.read(f"web/{STATION}.ship"), published)
        ann.send("newwall3,0,0,5,1")
        ann.upto(f"getship {STATION}", BOUND)
        self.assertTrue(self.world.read(f"ships/{STATION}.ship").endswith(WALL))

    def test_bootall_ends_the_server_for_an_administrator_only(self):
        ann = self.newplayer("ann", "pw", "ann")
        bob = self.newplayer("bob", "pw", "bob")
        ann.barrier()
        bob.barrier()
        os.remove(self.world.path("players/bob"))
        self.assertEqual(bob.command("bootall"), [])
        with self.assertRaises(subprocess.TimeoutExpired):
            self.world.process.wait(0.5)
        ann.send("bootall")
        self.assertEqual(self.world.process.wait(BOUND), 0)
        for c in (ann, bob):
            self.assertEqual(c.receive(BOUND), "status The server is going down for a restart.")
            self.assertEqual(c.receive(BOUND), "disconnected")
        self.assertTrue(self.world.exists("players/bob"))
        self.assertTrue(self.world.exists("asteroids.lst"))
        self.assertFalse(self.world.exists("errorlog.log"))


if __name__ == "__main__":
    unittest.main()
