"""Flights on the sample world, against the real binary: a pilot boards a fighter docked in the
station, opens its flight console, ignites the fusion drive, undocks, sets a course and a speed,
and the crew hears the arrival; a ship of every class flies courses to its sector's edges."""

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


def classes():
    """Every ship class of the sample world: (folder, file, lines)."""
    found = []
    folder = os.path.join(SAMPLE, "ship classes")
    for kind in sorted(os.listdir(folder)):
        for name in sorted(os.listdir(os.path.join(folder, kind))):
            with open(os.path.join(folder, kind, name), newline="") as f:
                found.append((kind, name, f.read().splitlines()))
    return found


def consolex(lines, function):
    """The x of the first console that offers `function` (every such console is on y 0, z 0)."""
    x = None
    for line in lines:
        if line.startswith("consolex "):
            x = int(line.split()[1])
        if line == f"consolefunction {function}":
            return x
    raise AssertionError(f"no console offers {function}")


SECTOR = (3, -2, 1)  # charted, outside every star system
# Where each ship starts, and two courses that end on its sector's edges (the second along the
# edge that the first reached, or beyond the edge, held to it).
COURSES = [((60, -60, 0), (100, -60, 0), (100, -100, 0)),
           ((-60, 60, 0), (-100, 60, 0), (-100, 100, 0)),
           ((60, 60, 0), (60, 100, 0), (150, 100, 0)),
           ((-60, -60, 0), (-60, -100, 0), (-100, -250, 0))]
EDGEFLIGHT = 60.0  # 40 units at speed 20 and below, with the speed's run down


def held(course):
    return tuple(max(-100, min(100, c)) for c in course)


class EdgeCourses(WorldTestCase):
    """Every class of the sample world flies under autopilot to its sector's edges, and each
    course ends on the edge, in its own sector, with the arrival said."""

    def prepare(self, world):
        shutil.copytree(SAMPLE, world.folder, dirs_exist_ok=True,
                        ignore=lambda folder, names: ["settings"] if os.path.samefile(folder, SAMPLE) else [])
        self.fleet = []
        for n, (kind, name, lines) in enumerate(classes()):
            ship, pilot = f"edge {name}", f"pilot{n} edge"
            start = COURSES[n % len(COURSES)][0]
            world.add_ship(ship, [line for line in lines if not line.startswith(("shipx", "shipy", "shipz"))]
                           + [f"secx {SECTOR[0]}", f"secy {SECTOR[1]}", f"secz {SECTOR[2]}",
                              f"destsecx {SECTOR[0]}", f"destsecy {SECTOR[1]}", f"destsecz {SECTOR[2]}",
                              f"shipx {start[0]}", f"shipy {start[1]}", f"shipz {start[2]}",
                              "autopilot 1", "desiredspeed 0", "destx 0", "desty 0", "destz 0"])
            nav, helm = consolex(lines, "input autopilot flight course"), consolex(lines, "change engine speed")
            maxspeed = next(int(line.split()[1]) for line in lines if line.startswith("maxspeed "))
            world.add_account(f"pilot{n}", "pw", [pilot])
            world.add_player(pilot, x=nav, area=ship)
            self.fleet.append((f"{kind}/{name}", f"pilot{n}", pilot, nav, helm, maxspeed, COURSES[n % len(COURSES)]))

    def open(self, c, x, function):
        c.command(f"walk{x},0,0,step,metal")
        deadline = time.monotonic() + BOUND
        while True:
            functions = c.command("action")
            if f"addfunction {function}" in functions or time.monotonic() > deadline:
                return functions
            time.sleep(0.1)

    def steer(self, c, nav, helm, maxspeed, course):
        self.assertIn("addfunction input autopilot flight course", self.open(c, nav, "input autopilot flight course"))
        self.assertEqual(quiet(c.command("consoleuse input autopilot flight course")), ["flightcourse"])
        self.assertIn("status Flight coordinates programmed.", quiet(c.command("setdest dest{},{},{}".format(*course))))
        self.assertIn("addfunction change engine speed", self.open(c, helm, "change engine speed"))
        self.assertEqual(spoken(c.command(f"setspeed {maxspeed}")), [])

    def test_every_class_stops_on_its_sectors_edges(self):
        pilots = []
        for cls, account, pilot, nav, helm, maxspeed, (_, first, _) in self.fleet:
            c = self.newplayer(account, "pw", pilot)
            self.steer(c, nav, helm, maxspeed, first)
            pilots.append(c)
        for leg in (1, 2):
            for c, (cls, _, _, nav, helm, maxspeed, courses) in zip(pilots, self.fleet):
                c.until(lambda m: m == "status Destination has been reached.", EDGEFLIGHT)
                self.open(c, nav, "ship status")
                where = spoken(c.command("locationstatus"))
                self.assertEqual(len(where), 1, (cls, where))
                self.assertIn("Current coordinates, {}, {}, {}: Current galactic coordinates, {}, {}, {}:".format(
                    *held(courses[leg]), *SECTOR), where[0], cls)
                if leg == 1:
                    self.steer(c, nav, helm, maxspeed, courses[2])
        for c, (cls, *_) in zip(pilots, self.fleet):
            crossings = [m for m in c.log if "vanishes from the viewscreen" in m or "suddenly appears" in m]
            self.assertEqual(crossings, [], cls)
            self.assertEqual(c.log.count("status Destination has been reached."), 2, cls)


if __name__ == "__main__":
    unittest.main()
