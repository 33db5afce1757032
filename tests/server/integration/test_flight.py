"""A flight on the sample world, against the real binary: a pilot boards a fighter docked in the
station, opens its flight console, ignites the fusion drive, undocks, sets a course and a speed,
and the crew hears the arrival."""

import os
import shutil
import time
import unittest

from zworld import WorldTestCase

SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "server")
TEMPLATE = os.path.join(SAMPLE, "ship classes", "fighter", "kestrel")
STATION = "inderion station"
SHIP = "dart"
BOUND = 5.0       # seconds the player tick may take to bind the ship
IGNITION = 15.0   # the drive takes 6 s to start
FLIGHT = 60.0     # undocking, then a few units at speed 10


def spoken(messages):
    """The texts spoken to the player, in order (engine sounds and pings left out)."""
    return [m for m in messages if m.startswith("status ")]


def quiet(messages):
    """The messages less the engine sounds and pings that a flying ship sends all along."""
    return [m for m in messages if not m.startswith(("engine", "ping"))]


class Flight(WorldTestCase):
    def prepare(self, world):
        shutil.copytree(SAMPLE, world.folder, dirs_exist_ok=True,
                        ignore=lambda folder, names: ["settings"] if os.path.samefile(folder, SAMPLE) else [])
        with open(TEMPLATE, newline="") as f:
            template = [line for line in f.read().splitlines() if not line.startswith("fusionrunning")]
        # The drive is cold: the pilot starts it.
        world.add_ship(SHIP, template + ["fusionrunning 0", f"curship {STATION}", "shipx 10", "shipy 0", "shipz 0"])
        world.add_account("ann", "pw")
        with open(world.path("accounts/ann.account"), "a", newline="") as f:
            f.write("player ann lee\r\n")
        world.add_player("ann lee", x=9)

    def poll(self, client, text, answer, bound):
        """Sends `text` until its spoken answer includes `answer`; the last answer."""
        deadline = time.monotonic() + bound
        while True:
            got = spoken(client.command(text))
            if answer in got or time.monotonic() > deadline:
                return got
            time.sleep(0.3)

    def board(self):
        c = self.world.player("ann", "pw", "ann lee")
        self.clients.append(c)
        c.command("walk10,0,0,step,metal")
        self.assertEqual(c.command("action"), ["airlockmenu 1"])
        c.command("board 1")
        c.command("walk22,0,0,step,metal")
        functions = []
        deadline = time.monotonic() + BOUND
        while not functions and time.monotonic() < deadline:
            functions = c.command("action")
            if not functions:
                time.sleep(0.1)
        self.assertIn("addfunction engage fusion drive", functions)
        return c

    def test_ignite_undock_set_course_and_hear_the_arrival(self):
        c = self.board()
        self.assertEqual(spoken(c.command("consoleuse engage fusion drive")),
                         ["status Initiating fusion drive iggnition sequence. Please stand by."])
        self.assertEqual(spoken(c.command("consoleuse engage fusion drive")),
                         ["status The fusion drive is in the process of starting."])
        # The ship handling tick tells the crew when the drive has started.
        c.until(lambda m: m == "status Fusion drive restart successful.", IGNITION)
        self.assertEqual(self.poll(c, "consoleuse engage fusion drive",
                                   "status The fusion drive is already running.", IGNITION),
                         ["status The fusion drive is already running."])

        self.assertEqual(spoken(c.command("consoleuse undock from current spacecraft")),
                         ["status initiating undocking sequence"])
        c.until(lambda m: m == "status undocking sequence complete", FLIGHT)
        self.assertEqual(quiet(c.command("consoleuse input autopilot flight course")), ["flightcourse"])
        self.assertEqual(quiet(c.command("setdest dest0,0,6")),
                         ["status Flight coordinates programmed.", "newcons22,0,0"])
        self.assertEqual(quiet(c.command("setspeed 10")), ["newcons22,0,0"])
        heard = c.until(lambda m: m == "arrivedest", FLIGHT)
        self.assertIn("status Destination has been reached.", heard)
        self.assertIn("currently set flight course, 0, 0, 6", spoken(c.command("locationstatus"))[0])


if __name__ == "__main__":
    unittest.main()
