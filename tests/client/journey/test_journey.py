"""One journey through the whole game, as a player makes it: the real zephrinserver on a copy of
the sample world, nginx and the real zephrin under Xvfb (playrig), driven by keys and heard
through the client's speech log.

The pilot logs in, boards the ship "wren" that lies in the docking bay of inderion station,
walks to its console, ignites the fusion drive, undocks, sets a course into the next sector,
crosses into it and arrives at an asteroid, where an enemy locks on; mines the asteroid, flies
home, docks, leaves the ship and sells the ore at the bay's cargo exchange.

The test's own world keeps the journey short without touching the game's timings: the station
lies 5 units from the edge of its sector, the asteroid 10 units beyond it with the enemy 5
units further, the wren speeds up by one step every pass, the bay takes ships near its far end,
a few steps from a cargo exchange of its own, and the wren's room holds two places, the airlock
by one wall and the console by the other.
"""

import re
import time
import unittest

from playrig import PlayRig, waitfor
from zworld import STATION, crlf

PILOT = "tova rinn"
SHIP = "wren"
ENEMY = "grey corsair"
ASTEROID = "asteroid corvel"
SYSTEM = "verin shoal"  # the star system of the next sector (1, 0, 0)
PARKED = 12  # where the wren lies in the docking bay, and where the pilot stands
BAY = 46  # where a ship docking in the station comes to rest
EXCHANGE = 49  # the cargo exchange, before the closed door at x 50
STATIONX = 95  # the station's place in space, 5 units from the edge of sector 0, 0, 0
ARRIVAL = (-90, 0, 0)  # the asteroid, 10 units into sector 1, 0, 0
FLIGHT = 120.0  # seconds a flight manoeuvre may take, on a loaded machine too

# The wren's one console, in the order its menu offers the functions.
FUNCTIONS = ["engage fusion drive", "undock from current spacecraft", "input autopilot galactic course",
             "input autopilot flight course", "change engine speed", "select autopilot destination",
             "mining beam", "dock to another spacecraft"]

# What each ore sells for at the station, in the order the mining report names them.
PRICES = {"iron": 3000, "copper": 16000, "titanium": 5000, "rair metal": 12000}
MINED = re.compile(r"^You've mined (\d+) iron, (\d+) copper, (\d+) titanium, and (\d+) rair metal\.$")


def block(word, fields, end=True):
    return [word] + [f"{key} {value}" for key, value in fields] + ([f"end{word}"] if end else [])


def wrenmap():
    """A one-seat ship docked in the station: a room from x 1 to 2 between two walls, the airlock
    at x 1 and the console at x 2. Its fusion drive is a ship system, so the drive starts off;
    its shields take every shot of the enemy."""
    lines = ["class sparrow", "about A one seat ore runner.", "size 10", "maxspeed 120", "acctimer 1",
             "shuttles 0", "maxcargospace 8", "enginesound sounds/fighterengine.ogg",
             "hull 3000", "maxhull 3000", "shields 100000000", "maxshields 100000000", "fusionrunning 0",
             "fusionrange 400", "movetimer 200", "frequency 44200", "volume 0", "npc 0", "speed 0",
             "desiredspeed 0", "autopilot 0", "zheading 0", f"curship {STATION}", "curplanet ",
             f"shipx {PARKED}", "shipy 0", "shipz 0", "secx 0", "secy 0", "secz 0",
             "destsecx 0", "destsecy 0", "destsecz 0", "destx 0", "desty 0", "destz 0", "system inderion",
             f"owner {PILOT}", "dest "]
    lines += block("deck", [("deckname", "cockpit deck"), ("deckz", 0), ("deckmaxz", 1)])
    lines += block("system", [("systemx", 2), ("systemy", 0), ("systemz", 0), ("systemmaxx", 2),
                              ("systemdamage", 0), ("systemmaxdamage", 100000000), ("systemname", "fusion drive")])
    lines += block("airlock", [("airlockx", 1), ("airlocky", 0), ("airlockz", 0)])
    lines += block("cargobay", [("cargobayminx", 1), ("cargobaymaxx", 2), ("cargobayminy", 0),
                                ("cargobaymaxy", 0), ("cargobayz", 0)], end=False)
    lines += block("console", [("consolename", "flight console"), ("consolex", 2), ("consoley", 0),
                               ("consolez", 0)] + [("consolefunction", f) for f in FUNCTIONS])
    lines += block("wall", [("wallx", 0), ("wally", 0), ("wallz", 0), ("walllength", 0), ("wallside", 1)])
    lines += block("room", [("roomx", 1), ("roomy", 0), ("roomz", 0), ("roomlengthx", 2), ("roomlengthy", 0),
                            ("roomsound", "sounds/cockpit.ogg"), ("roomenv", "spacestationsmallroom"),
                            ("roomtype", "metal"),
                            ("roomdesc", "The cockpit of the wren. The airlock is at x 1, the console at x 2.")])
    lines += block("wall", [("wallx", 3), ("wally", 0), ("wallz", 0), ("walllength", 0), ("wallside", 1)])
    return crlf(lines)


def enemymap():
    """An enemy at rest beside the asteroid: its cannon reaches 5 units, the asteroid exactly, the
    way in from the sector's edge not."""
    x, y, z = ARRIVAL
    lines = ["class raider", "about A pirate raider.", "size 20", "maxspeed 40", "acctimer 50", "shuttles 0",
             "maxcargospace 0", "hull 900", "maxhull 900", "shields 0", "maxshields 0", "fusionrunning 1",
             "fusionrange 0", "movetimer 200", "frequency 44200", "volume 0", "npc 1", "autopilot 0",
             "speed 0", "desiredspeed 0", "curship ", "curplanet ", f"shipx {x + 5}", f"shipy {y}", f"shipz {z}",
             "secx 1", "secy 0", "secz 0", "destsecx 1", "destsecy 0", "destsecz 0",
             f"destx {x + 5}", f"desty {y}", f"destz {z}", "system ", "dest "]
    lines += block("console", [("consolename", "forward cannon"), ("consolex", 5), ("consoley", 0),
                               ("consolez", 0), ("consolerange", 5)])
    lines += block("room", [("roomx", 0), ("roomy", 0), ("roomz", 0), ("roomlengthx", 10), ("roomlengthy", 0),
                            ("roomsound", "sounds/wreck.ogg"), ("roomenv", "spacestationsmallroom"),
                            ("roomtype", "grate"), ("roomdesc", "The gun deck of a raider.")])
    return crlf(lines)


def replaceline(text, old, new):
    """`text` with its one line `old` (CR LF ended) made `new`."""
    line = old + "\r\n"
    if text.count(line) != 1:
        raise AssertionError(f"the sample world's station has {text.count(line)} lines {old!r}")
    return text.replace(line, new + "\r\n")


class Journey(PlayRig):
    def prepare(self, world):
        super().prepare(world)
        world.add_player(PILOT, finished=1, x=PARKED, y=0, z=0)
        world.write("accounts/tova.account", crlf(["password ferrel3", f"player {PILOT}"]))
        world.add_ship(SHIP, wrenmap().splitlines())
        world.write(f"web/{SHIP}.ship", world.read(f"ships/{SHIP}.ship"))  # as a purchase publishes it
        world.add_ship(ENEMY, enemymap().splitlines())

        # The station near the edge of its sector; its bay takes ships at its far end, beside a
        # cargo exchange of its own.
        station = world.read(f"ships/{STATION}.ship")
        station = replaceline(station, "shipx 0", f"shipx {STATIONX}")
        station = replaceline(station, "dockx 0", f"dockx {BAY}")
        station = replaceline(station, "dockmaxx 49", f"dockmaxx {BAY}")
        station += crlf(block("console", [("consolename", "bay cargo exchange"), ("consolex", EXCHANGE),
                                          ("consoley", 0), ("consolez", 0),
                                          ("consolefunction", "unload cargo from vessel")]))
        world.write(f"ships/{STATION}.ship", station)

        # The next sector: a star system, and the asteroid at the place the pilot flies to.
        x, y, z = ARRIVAL
        world.write("systems.lst", world.read("systems.lst") + crlf(block("system", [
            ("systemx", 1), ("systemy", 0), ("systemz", 0), ("systemname", SYSTEM)])))
        world.write("asteroids.lst", world.read("asteroids.lst") + crlf(block("asteroid", [
            ("secx", 1), ("secy", 0), ("secz", 0), ("iron", 100), ("titanium", 100), ("copper", 100),
            ("rair", 100), ("name", ASTEROID), ("x", x), ("y", y), ("z", z)])))

    # ---- driving the pilot ----

    def heardall(self, texts, after, wait=FLIGHT):
        """Waits until each of `texts` is spoken after line `after`, in any order; the line
        number of the last of them."""
        return max(self.hear(text, after, wait) for text in texts)

    def hearmatch(self, pattern, after, wait=FLIGHT):
        def found():
            lines = self.said()
            return next((pattern.match(lines[i]) for i in range(after, len(lines)) if pattern.match(lines[i])), None)
        if not waitfor(found, wait):
            self.fail(f"never heard {pattern.pattern!r}; heard {self.said()[after:]!r}")
        return found()

    def location(self):
        mark = self.key("c")
        self.assertTrue(waitfor(lambda: any(s.startswith("Location: ") for s in self.said()[mark:])),
                        "C did not speak the location")
        return next(s for s in self.said()[mark:] if s.startswith("Location: "))

    def arrive(self, *xs):
        """Waits until the client has placed the player at one of `xs`, 0, 0 (a new map is loaded
        first)."""
        places = [f"Location: {x}, 0, 0" for x in xs]
        if not waitfor(lambda: self.location() in places, 30.0, 0.5):
            self.fail(f"not placed at {places}; heard {self.said()[-12:]!r}")

    def walkto(self, x, direction):
        """Walks along y 0 until the player stands at `x`; a wall or closed door there stops the
        walk, so the key is held a while and the place checked after each try."""
        where = f"Location: {x}, 0, 0"
        for _ in range(10):
            self.xdotool("keydown", direction)
            time.sleep(1.0)
            self.xdotool("keyup", direction)
            if self.location() == where:
                return
        self.fail(f"never reached {where}; {self.location()}")

    def console(self, function, functions=FUNCTIONS):
        """Enter at the console, then the cursor to `function` one item at a time, then Enter. A
        console of one function runs it at once."""
        if functions == [function]:
            return self.key("Return")
        self.key("Return", "Select a function.")
        for item in functions[:functions.index(function) + 1]:
            self.key("Down", item)
        return self.key("Return")

    def coordinates(self, function, x, y, z, then):
        mark = self.console(function)
        self.hear("Enter x coordinate.", mark)
        self.typechecked(str(x), "Enter y coordinate.")
        self.typechecked(str(y), "Enter z coordinate.")
        return self.typechecked(str(z), then)

    def speed(self, speed):
        mark = self.console("change engine speed")
        self.hear("Enter speed to set.", mark)
        return self.typechecked(str(speed), None)  # an accepted speed is not spoken

    def mine(self):
        """One run of the mining beam at angle 0: what it mined, ore by ore."""
        mark = self.console("mining beam")
        self.hear("Type the angle for the mining beam to begin drilling at.", mark)
        self.hear("type a line of input.", mark)
        mark = self.typechecked("0", "The ship shudders as the mining beam activates.")
        amounts = self.hearmatch(MINED, mark).groups()
        return dict(zip(PRICES, (int(a) for a in amounts)))

    # ---- the journey ----

    def test_pilot_flies_mines_and_sells(self):
        self.startclient()
        self.connect()
        self.login("tova", "ferrel3")
        self.key("Down", PILOT)
        self.key("Return")
        self.assertTrue(waitfor(lambda: "/zephrin/inderion%20station.ship " in self.accesses()), self.accesses())
        self.arrive(PARKED)

        # Aboard, through the wren's one airlock, and to the console.
        self.key("Return", "select airlock to board this vessel through")
        self.key("Down", "airlock 1")
        self.key("Return")
        self.assertTrue(waitfor(lambda: f"/zephrin/{SHIP}.ship " in self.accesses()), self.accesses())
        self.arrive(1)
        self.walkto(2, "Right")

        # The drive, then out of the bay.
        mark = self.console("engage fusion drive")
        self.hear("Initiating fusion drive iggnition sequence. Please stand by.", mark)
        self.hear("Fusion drive restart successful.", mark)
        mark = self.console("undock from current spacecraft")
        self.hear("initiating undocking sequence", mark)
        self.hear("undocking sequence complete", mark, FLIGHT)

        # A course into the next sector, to the asteroid; the sector's edge is crossed on the way.
        self.coordinates("input autopilot galactic course", 1, 0, 0, "galactic coordinates programmed")
        self.coordinates("input autopilot flight course", *ARRIVAL, "Flight coordinates programmed.")
        mark = self.speed(60)
        crossed = self.heardall(["Leaving inderion system", f"Entering {SYSTEM} system."], mark)
        # At the asteroid the enemy beside it locks on.
        self.heardall(["Destination has been reached.", f"Warning! Target lock from {ENEMY} detected."], crossed)

        # The mining beam; a run whose hidden angle was 0 mines nothing, and the beam is fired again.
        hold = {ore: 0 for ore in PRICES}
        for _ in range(4):
            for ore, amount in self.mine().items():
                hold[ore] += amount
            if any(hold.values()):
                break
        self.assertTrue(any(hold.values()), "four runs of the mining beam mined nothing")

        # Home: back across the edge, then the station is the autopilot's destination.
        self.coordinates("input autopilot galactic course", 0, 0, 0, "galactic coordinates programmed")
        mark = self.speed(60)
        self.heardall([f"Leaving {SYSTEM} system", "Entering inderion system."], mark)
        mark = self.console("select autopilot destination")
        self.hear("Select object to scan.", mark)
        self.key("Down", STATION)
        mark = self.key("Return", "Flight course programmed.")
        self.hear("Destination has been reached.", mark, FLIGHT)

        # Docking in the station's bay.
        mark = self.console("dock to another spacecraft")
        self.hear("Select a bay to dock in.", mark)
        self.key("Down", "landing bay 1")
        mark = self.key("Return", "initiating docking sequence.")
        self.hear("docking sequence complete", mark, FLIGHT)

        # Out through the airlock into the bay, to the cargo exchange, and the ore is sold.
        self.walkto(1, "Left")
        downloads = self.accesses().count("/zephrin/inderion%20station.ship ")
        self.key("Return")
        self.assertTrue(waitfor(lambda: self.accesses().count("/zephrin/inderion%20station.ship ") > downloads),
                        self.accesses())
        # The docking ends as the ship snaps onto its place in the bay, but the ship keeps moving by
        # one unit to either side until its speed is down to 0: the pilot may leave beside the place.
        self.arrive(BAY - 1, BAY, BAY + 1)
        self.walkto(EXCHANGE, "Right")
        mark = self.console("unload cargo from vessel", ["unload cargo from vessel"])
        self.hear("Select vessel to unload cargo from.", mark)
        self.hear("make a selection", mark)
        self.key("Down", SHIP)
        credits = sum(PRICES[ore] + amount for ore, amount in hold.items() if amount > 0)
        self.key("Return", f"You receive {credits} credits for your delivered cargo.")
        self.key("z", f"You have {5000 + credits} credits.")
        # The hold is empty now: the exchange has no ship left to unload.
        mark = self.console("unload cargo from vessel", ["unload cargo from vessel"])
        self.hear("Select vessel to unload cargo from.", mark)
        self.hear("Their are no elements in this menu. Unable to display list.", mark)


if __name__ == "__main__":
    unittest.main()
