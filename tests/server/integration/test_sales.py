"""Ship sales cut short: the real server killed with SIGKILL at a random moment inside the time a
sale takes to be answered, many times over. After each kill the server starts again on the
folder, and the seller has the ship or its price, never neither (both, when the kill falls
after the pay is stored and before the ship's file is gone for good, is counted apart).

ZEPHRIN_SALES sets the number of kills (60 by default) and ZEPHRIN_SALESEED the random seed."""

import os
import random
import signal
import time
import unittest

from zworld import STATION, WorldTestCase

SALES = int(os.environ.get("ZEPHRIN_SALES", "60"))
SEED = int(os.environ.get("ZEPHRIN_SALESEED", str(random.randrange(1 << 30))))
BOUND = 5.0
SELLER = "Sam Cole"
CREDITS = 1000
CALIBRATION = 3  # sales answered in full, whose time sets the window of the kills
STATIONLINES = ["", "hull 1000", "maxhull 1000", "frequency 44200",
                "dock", "dockx 0", "docky 0", "dockz 0", "dockmaxx 9", "dockmaxy 0", "enddock",
                "console", "consolename registry", "consolex 5", "consoley 0", "consolez 0",
                "consolefunction sell a vessel", "endconsole"]


def boat(i):
    return f"boat{i}"


def price(i):
    return 100 + i


class Sales(WorldTestCase):
    started = False

    def prepare(self, world):
        world.add_ship(STATION, STATIONLINES)
        world.add_account("sam", "pw", [SELLER])
        world.add_player(SELLER, extra=[f"credits {CREDITS}"])
        for i in range(CALIBRATION + SALES):
            world.add_ship(boat(i), [f"price {price(i)}", "hull 80", "maxhull 80", f"curship {STATION}",
                                     "shipx 1", "shipy 0", "shipz 0", f"owner {SELLER}"])

    def credits(self):
        lines = self.world.read(f"players/{SELLER}").split("\r\n")
        return int([line for line in lines if line.startswith("credits ")][-1][len("credits "):])

    def at_console(self):
        """The seller, signed in, at the registry with the sale menu open."""
        c = self.newclient()
        c.connect()
        self.assertEqual(c.login("sam", "pw"), [])
        c.playerlist()
        c.enter(SELLER)
        c.command("walk5,0,0,step,metal")
        deadline = time.monotonic() + BOUND
        while "functionmenu" not in c.command("action"):
            self.assertLess(time.monotonic(), deadline, "the seller was never bound to the station")
            time.sleep(0.05)
        self.assertEqual(c.command("consoleuse sell a vessel")[-1], "multimenu sellship")
        return c

    def sold(self, c, i):
        """Sells boat i in full; gives the seconds its answer took."""
        start = time.perf_counter()
        c.send(f"sellship {boat(i)}")
        c.expect(f"status You receive {price(i)} credits for the selling of your ship.")
        return time.perf_counter() - start

    def outcome(self, i, before):
        """What the seller has of sale i now: the ship, the pay, both or neither."""
        ship = self.world.exists(f"ships/{boat(i)}.ship")
        paid = self.credits() - before
        self.assertIn(paid, (0, price(i)), f"sale {i}")
        return {(True, False): "ship", (False, True): "pay", (True, True): "both", (False, False): "neither"}[
            (ship, paid != 0)]

    def test_a_sale_killed_leaves_the_ship_or_its_price(self):
        rng = random.Random(SEED)
        self.world.start()
        c = self.at_console()
        window = max(self.sold(c, i) for i in range(CALIBRATION))
        self.world.stop()
        before = self.credits()
        tally = {"ship": 0, "pay": 0, "both": 0, "neither": 0}
        for i in range(CALIBRATION, CALIBRATION + SALES):
            self.world.start()
            if i > CALIBRATION:
                tally[self.outcome(i - 1, before)] += 1
            before = self.credits()
            c = self.at_console()
            delay = rng.uniform(0, window)
            start = time.perf_counter()
            c.send(f"sellship {boat(i)}")
            while time.perf_counter() - start < delay:
                pass
            self.world.process.send_signal(signal.SIGKILL)
            self.world.process.wait(BOUND)
            self.world.stop()
        self.world.start()
        tally[self.outcome(CALIBRATION + SALES - 1, before)] += 1
        print(f"\n{SALES} sales killed within {window * 1000:.1f} ms (seed {SEED}): the seller kept the ship in "
              f"{tally['ship']}, had the pay in {tally['pay']}, both in {tally['both']}, neither in "
              f"{tally['neither']}")
        self.assertEqual(tally["neither"], 0, f"seed {SEED}")


if __name__ == "__main__":
    unittest.main()
