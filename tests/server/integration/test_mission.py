"""The galactica salvage played end to end on the sample world, against the real binary: two
players ask for the mission at the station and board the orion; one launches it, the orion
flies out and jumps to the wreck's sector and docks at the phoenix galactica. The leader goes
aboard the wreck, walks its decks past the enemies' spawn points, pulls the computer core back
into its cradle with the tractor beam, repairs it, takes the research data and returns; the
orion jumps home and docks at the station, and leaving it pays both players.

The orion of this world is its own: the sample's template with a higher top speed and one speed
step a pass. A ship's move interval follows its speed (200 ms less the speed), so at the top
speed the fusion jump takes one sector a supervisor pass; the jumps at exactly speed 100 come on
the way up, one speed step a pass. The two jumps of 1000 sectors are most of the test's time."""

import os
import select
import time
import unittest

from zclient import Timeout
from zworld import WorldTestCase, STATION, crlf

SAMPLE = os.environ.get("ZEPHRIN_SAMPLE_WORLD") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "server")
WRECK = "phoenix galactica"
TOPSPEED = 160    # a move interval of 40 ms: one unit or one sector every pass
REPLY = 5.0       # seconds a command's answer or the next pass may take
BIND = 5.0        # seconds the player tick may take to bind a player to the ship it entered
LAUNCH = 40.0     # undocking from the station and the climb to speed 100
JUMP = 150.0      # 1000 sectors at one a pass, the braking and the approach
REPAIR = 40.0     # the first repair step of a system comes after 21 s
TRACTOR = 15.0    # up to 10 units at 400 ms each
DOCKING = 30.0    # the approach into the station's bay at speed 10
QUIET = ("engine", "ping")


def orion_template(sample_lines):
    """The sample's orion with this test's top speed and speed step; everything else as it is."""
    faster = {"maxspeed": f"maxspeed {TOPSPEED}", "acctimer": "acctimer 1"}
    return [faster.get(line.split(" ", 1)[0], line) for line in sample_lines]


class Crew:
    """The players' clients read together, so that the engine cues and everything else a flying
    ship sends keep flowing out of every socket while the test waits on one of them. Messages
    other than the engine and the keep-alive pings are kept per client, in order."""

    def __init__(self, clients):
        self.clients = list(clients)
        self.heard = {c: [] for c in self.clients}
        self.read = {c: 0 for c in self.clients}

    def pump(self, wait):
        ready, _, _ = select.select([c.sock for c in self.clients], [], [], max(wait, 0))
        for c in self.clients:
            if c.sock not in ready:
                continue
            while True:
                more, _, _ = select.select([c.sock], [], [], 0)
                if not more:
                    break
                text = c.sock.recvfrom(2048)[0].decode("latin-1")
                c.log.append(text)
                if not text.startswith(QUIET):
                    self.heard[c].append(text)

    def until(self, c, done, bound):
        """c's messages since the last wait, up to and including the first that passes `done`;
        the next wait looks on from there (commands in between do not move that place)."""
        found = self.find(c, self.read[c], done, bound)
        got = self.heard[c][self.read[c]:found + 1]
        self.read[c] = found + 1
        return got

    def find(self, c, start, done, bound):
        deadline = time.monotonic() + bound
        while True:
            for n in range(start, len(self.heard[c])):
                if done(self.heard[c][n]):
                    return n
            left = deadline - time.monotonic()
            if left <= 0:
                raise Timeout(f"waited {bound}s; lately: {self.heard[c][max(start, len(self.heard[c]) - 30):]!r}")
            self.pump(min(left, 0.05))

    def upto(self, c, text, bound):
        return self.until(c, lambda m: m == text, bound)

    def command(self, c, text, bound=REPLY):
        """Sends `text` and returns what came before the answer to a "connecting" sent after it."""
        mark = len(self.heard[c])
        c.send(text)
        return self.barrier(c, mark, bound)

    def barrier(self, c, mark, bound=REPLY):
        """What came for c from `mark` on, before the answer to a "connecting" sent now."""
        c.send("connecting")
        end = self.find(c, mark, lambda m: m.startswith("dir "), bound)
        got = self.heard[c][mark:end + 1]
        # The supervisor's pass may send between the answer's two lines; that is kept.
        if "connected" not in got[:-1]:
            raise AssertionError(f"barrier answer out of shape: {got!r}")
        answer = len(got) - 2 - got[-2::-1].index("connected")
        return got[:answer] + got[answer + 1:-1]

    def walk(self, c, x, y, z=0):
        self.command(c, f"walk{x},{y},{z},step,metal")

    def walkline(self, c, path):
        """Step by step along `path`, (x, y) cells of deck 0, as a client walks."""
        mark = len(self.heard[c])
        for x, y in path:
            c.send(f"walk{x},{y},0,step,metal")
        self.barrier(c, mark)

    def open_console(self, c, x, y=0):
        """Walks to the console at x, y and opens it; the player tick may still have to bind the
        player to the ship, so "action" is repeated until the functions come (bounded)."""
        self.walk(c, x, y)
        deadline = time.monotonic() + BIND
        while True:
            got = self.command(c, "action")
            if "functionmenu" in got or time.monotonic() > deadline:
                return got
            time.sleep(0.1)


def steps(x0, x1, y):
    step = 1 if x1 >= x0 else -1
    return [(x, y) for x in range(x0, x1 + step, step)]


def spoken(messages):
    return [m for m in messages if m.startswith("status ")]


class Mission(WorldTestCase):
    template = SAMPLE

    def prepare(self, world):
        with open(os.path.join(SAMPLE, "orion"), newline="") as f:
            world.write("orion", crlf(orion_template(f.read().splitlines())))
        for account, name in (("ann", "ann lee"), ("bob", "bob ray")):
            world.add_account(account, "pw", [name])
            # The tractor beam module is installed; both stand on the hangar deck past the docking bay.
            world.add_player(name, x=60, rank="civilion", extra=["tmodule 1"])

    def setUp(self):
        super().setUp()
        self.lead = self.newplayer("ann", "pw", "ann lee")
        self.mate = self.newplayer("bob", "pw", "bob ray")
        self.crew = Crew([self.lead, self.mate])

    def expect_spoken(self, c, text, bound):
        return self.crew.upto(c, f"status {text}", bound)

    def find_orion(self, c):
        """The orion docks at a random x of the bay (0 to 49); the spot answers "action" with
        the orion's airlock menu."""
        for x in range(0, 50):
            self.crew.walk(c, x, 0)
            if "airlockmenu 1" in self.crew.command(c, "action"):
                return x
        self.fail("the orion lies nowhere in the docking bay")

    def board_orion(self, c, x):
        self.crew.walk(c, x, 0)
        self.assertIn("airlockmenu 1", self.crew.command(c, "action"))
        self.assertEqual(self.crew.command(c, "board 1"), ["getship orion", "coords2,0,0"])

    def wait_aboard(self, c, name):
        """Until the public address answers with its prompt (bounded): boarding left c aboard no
        ship, and the player tick has bound c to the ship of its area, `name`."""
        deadline = time.monotonic() + BIND
        while True:
            got = self.crew.command(c, "shippa")
            if "shippa" in got:
                return
            if time.monotonic() > deadline:
                self.fail(f"not bound to {name}: {got!r}")
            time.sleep(0.1)

    def leave_orion(self, c, into):
        """Through the orion's airlock at x 2 into the place it is docked in."""
        self.crew.walk(c, 2, 0)
        got = self.crew.command(c, "action")
        self.assertIn(f"getship {into}", got)
        return got

    def test_the_salvage_from_the_briefing_to_the_payout(self):
        crew, lead, mate = self.crew, self.lead, self.mate
        started = time.monotonic()

        # The briefing terminal of the mission office hands out the mission.
        self.assertIn("addfunction galactica salvage", crew.open_console(lead, 170))
        self.assertEqual(spoken(crew.command(lead, "consoleuse galactica salvage")),
                         ["status Greetings, commander. We've received an S O S distress call from the phoenix "
                          "galactica, a research vessel stationed at galactic coordinates 1000 1000 1000. The orion "
                          "is waiting at the docking bay to take you to the system where the galactica is. If its at "
                          "all possible, try to save the research data abord."])
        self.assertTrue(self.world.exists("ships/orion.ship"))
        self.assertIn("addfunction galactica salvage", crew.open_console(mate, 170))
        self.assertEqual(spoken(crew.command(mate, "consoleuse galactica salvage")),
                         ["status This mission is currently being led by another player. If you wish to join their "
                          "group and if the orion is currently docked, simpply board and you'll join."])

        x = self.find_orion(lead)
        self.assertEqual(crew.command(lead, "board 1"), ["getship orion", "coords2,0,0"])
        self.board_orion(mate, x)

        # The mission console of the orion's bridge, the leader's own, launches the whole group,
        # once the player tick has bound the mate to the orion too (the crew that hears it).
        self.wait_aboard(mate, "orion")
        self.assertIn("addfunction launch galactica mission", crew.open_console(lead, 10))
        crew.command(lead, "consoleuse launch galactica mission")
        for c in (lead, mate):
            self.expect_spoken(c, "Starting galactica salvage mission.", REPLY)
            self.expect_spoken(c, "undocking sequence complete", LAUNCH)
            crew.upto(c, "fusionjump", LAUNCH)
            self.expect_spoken(c, "entering fusion space", REPLY)
        for c in (lead, mate):
            self.expect_spoken(c, "defusion from fusion space complete.", JUMP)
            self.expect_spoken(c, "Initiating docking sequence.", JUMP)
            self.expect_spoken(c, "docking sequence complete", REPLY)
        outward = time.monotonic() - started

        # Aboard the wreck: the docking port lies where the orion is clamped on.
        # The objective's text may come from the supervisor's pass between the two replies.
        got = [m for m in self.leave_orion(lead, WRECK) if not m.startswith("status ")]
        self.assertEqual(got[-2:], [f"getship {WRECK}", "coords0,0,0"])
        self.expect_spoken(lead, "Alright. Looks like the ships main systems are down. Head to engineering and "
                                 "restore that computer core, its our only chance of accessing any data.", REPLY)
        # The first enemies wait in the main corridor; the mate aboard the orion does not hear them.
        crew.walk(lead, 10, 0)
        crew.upto(lead, "espawn10,0,0,3,300", REPLY)
        crew.walkline(lead, steps(11, 99, 0) + [(99, y) for y in range(1, 11)] + [(100, 10), (101, 10)])
        self.expect_spoken(lead, "Grate, you found the engineering section. Get that computer core hooked up and "
                                 "repaired. Once that's done we can get that bloody data backed up that we need and "
                                 "get off this vessel.", REPLY)

        # The computer core lies 5 to 10 units out of its cradle at x 112; the beam pulls it home.
        crew.walkline(lead, steps(102, 112, 10))
        self.assertIn("tractor", crew.command(lead, "begintractor"))
        crew.upto(lead, "tractorcomplete", TRACTOR)
        self.assertIn("tractorstop", crew.command(lead, "stoptractor"))
        crew.walkline(lead, steps(113, 114, 10))
        self.assertIn("addfunction damage control", crew.open_console(lead, 115, 10))
        self.assertEqual(crew.command(lead, "consoleuse damage control"),
                         ["clearmenu", "addmenuitem computer core", "status Select a system to initiate auto repair on.",
                          "multimenu repsystem"])
        self.assertEqual(spoken(crew.command(lead, "repsystem computer core")),
                         ["status Repairs on computer core are being initiated."])
        self.expect_spoken(lead, "Exolant! Computer core is online and functional. Hurry up and get up here so we can "
                                 "get this critical data.", REPAIR)

        # Up to the research lab; the vault's console runs on the computer core.
        crew.walkline(lead, steps(116, 125, 10) + [(125, y) for y in range(11, 21)] + steps(126, 140, 20))
        # Standing at x 140 puts a spawn point on x 139; the next step back finds it once a pass
        # has seen the player at 140.
        deadline = time.monotonic() + REPLY
        while True:
            time.sleep(0.2)
            crew.walk(lead, 139, 20)
            try:
                crew.upto(lead, "espawn139,20,0,1,200", 0.3)
                break
            except Timeout:
                if time.monotonic() > deadline:
                    raise
            crew.walk(lead, 140, 20)
        crew.walkline(lead, steps(140, 145, 20))
        self.assertIn("addfunction obtain research data", crew.open_console(lead, 145, 20))
        crew.command(lead, "consoleuse obtain research data")
        self.expect_spoken(lead, "OK, that's got it. Now quickly, lets hurry back to the orion and get off this crate.",
                           REPLY)

        # The way back runs over the spawn points the lab, the core and the data woke.
        for path, spawn in ((steps(144, 125, 20) + [(125, y) for y in range(19, 9, -1)] + steps(124, 118, 10),
                             "espawn118,10,0,5,230"),
                            (steps(117, 110, 10), "espawn110,10,0,8,230")):
            crew.walkline(lead, path)
            crew.upto(lead, spawn, REPLY)
        crew.walkline(lead, steps(109, 99, 10) + [(99, y) for y in range(9, -1, -1)] + steps(98, 0, 0))
        self.assertIn("airlockmenu 1", crew.command(lead, "action"))
        # A spawn point passed on the way may still be released by the next pass.
        got = [m for m in crew.command(lead, "board 1") if not m.startswith("espawn")]
        self.assertEqual(got, ["getship orion", "coords2,0,0"])

        # The orion's console now ends the mission: undocking, the jump home, the docking.
        self.assertIn("addfunction end galactica mission", crew.open_console(lead, 10))
        crew.command(lead, "consoleuse end galactica mission")
        for c in (lead, mate):
            self.expect_spoken(c, "Initiating undocking sequence.", REPLY)
            self.expect_spoken(c, "undocking sequence complete", REPLY)
            crew.upto(c, "fusionjump", LAUNCH)
        for c in (lead, mate):
            self.expect_spoken(c, "defusion from fusion space complete.", JUMP)
            self.expect_spoken(c, "Initiating docking sequence.", JUMP)
            self.expect_spoken(c, "docking sequence complete", DOCKING)

        # Leaving the orion at the station pays the whole group once.
        reward = "status You receive 400000 credits for the successful completion of a mission!"
        got = self.leave_orion(lead, STATION)
        self.assertIn(reward, got)
        crew.upto(mate, reward, REPLY)
        for c in (lead, mate):
            self.assertEqual(spoken(crew.command(c, "checkcredits")), ["status You have 405000 credits."])
        # The orion waits for the mate still aboard: a few passes go by before the mate leaves.
        deadline = time.monotonic() + 1.0
        while time.monotonic() < deadline:
            crew.pump(0.05)
        self.assertTrue(self.world.exists("ships/orion.ship"), "the orion is kept while the mate is aboard")
        self.leave_orion(mate, STATION)
        self.assertFalse([m for m in crew.heard[mate] if m.startswith("espawn")],
                         "the enemies of the wreck are released to the players in it")
        for c in (lead, mate):
            self.assertNotIn(reward, crew.command(c, "checkcredits"), "the reward is paid once")
            self.assertNotIn("status You have died.", crew.heard[c])

        # With the group home the orion is gone, and the mission can be asked for again.
        deadline = time.monotonic() + REPLY
        while self.world.exists("ships/orion.ship") and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertFalse(self.world.exists("ships/orion.ship"), "the orion was removed")
        self.assertIn("addfunction galactica salvage", crew.open_console(lead, 170))
        self.assertIn("status Greetings, commander.",
                      " ".join(spoken(crew.command(lead, "consoleuse galactica salvage"))))
        print(f"\nout to the wreck {outward:.1f}s, all {time.monotonic() - started:.1f}s")


if __name__ == "__main__":
    unittest.main()
