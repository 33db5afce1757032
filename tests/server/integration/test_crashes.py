"""The real server killed with SIGKILL at random moments while players walk, sign off and on
again, new accounts and characters are made, a trader buys ships at the station's shipyard and
renames them at its registry, and a builder adds parts to the station's map and new structures
to the world. After every kill each world file reads back whole (the file as the rig wrote it
or as the server rewrote it, never empty or cut short), what the server had confirmed is in the
files (every confirmed purchase with its owner, its bay and its charge, every confirmed rename
under its new name with its shuttles docked in it, every confirmed part in the map whole, every
confirmed structure in its own file), and the server starts on the folder again, answers and
leaves no temporary file behind.

ZEPHRIN_CRASHES sets the number of kills (8 by default; the long run takes 50) and
ZEPHRIN_CRASHSEED the random seed."""

import os
import random
import signal
import subprocess
import threading
import time
import unittest

from zclient import Client, Timeout
from zworld import WorldTestCase, STATION, crlf

KILLS = int(os.environ.get("ZEPHRIN_CRASHES", "8"))
SEED = int(os.environ.get("ZEPHRIN_CRASHSEED", str(random.randrange(1 << 30))))
CHECKER = os.environ.get("ZEPHRIN_WORLDCHECK", "")
WALKERS = 4
TRADERS = 2
STEP = 0.2       # seconds a walker's command may take while the server is up
MAKE = 1.0       # seconds a maker's command may take (a new password is hashed)
LOAD = (0.1, 0.8)  # the load runs this long (seconds, drawn) before the kill
BOUND = 5.0
FAILED = "status The server could not save that. Please try again later."
CREDITS = 10000000
# The shipyard's classes: name, price, shuttles.
CLASSES = [("sparrow", 10, 0), ("carrier", 20, 1)]
STATIONLINES = ["", "hull 1000", "maxhull 1000", "frequency 44200",
                "dock", "dockx 0", "docky 0", "dockz 0", "dockmaxx 49", "dockmaxy 0", "enddock",
                "console", "consolename shipyard registry", "consolex 20", "consoley 0", "consolez 0",
                "consolefunction rename a vessel", "endconsole"]
# The blocks of a map, by their opening line; each must be closed before the next opens.
BLOCKS = ["ladder", "soundpoint", "door", "wall", "room", "cargolift", "deck", "airlock", "console", "dock"]


def part(n):
    """The builder's n-th part: the messages that make it, the reply that confirms it (None: a
    barrier without the failure text does), and the lines it puts in the station's map."""
    kind = n % 9
    if kind == 0:
        return [f"newladder{n},1,2,3"], f"getship {STATION}", [
            "ladder", f"ladderx {n}", "laddery 1", "ladderz 2", "ladderlength 3", "endladder"]
    if kind == 1:
        return [f"newsound{n},1,2,s{n}.ogg"], f"getship {STATION}", [
            "soundpoint", f"soundpointx {n}", "soundpointy 1", "soundpointz 2", f"soundpointsound s{n}.ogg",
            "endsoundpoint"]
    if kind == 2:
        return [f"newdoor{n},1,2,0,o.ogg,c.ogg"], f"getship {STATION}", [
            "door", f"doorx {n}", "doory 1", "doorz 2", "doorside 0", "dooropensound o.ogg",
            "doorclosesound c.ogg", "enddoor"]
    if kind == 3:
        return [f"newwall{n},1,2,3,1"], f"getship {STATION}", [
            "wall", f"wallx {n}", "wally 1", "wallz 2", "walllength 3", "wallside 1", "endwall"]
    if kind == 4:
        return [f"newroom{n}_1_2_3_4_r.ogg_hall_metal_Room {n}"], f"getship {STATION}", [
            "room", f"roomx {n}", "roomy 1", "roomz 2", "roomlengthx 3", "roomlengthy 4", "roomsound r.ogg",
            "roomenv hall", "roomtype metal", f"roomdesc Room {n}", "endroom"]
    if kind == 5:
        return [f"newcargolift{n},1,2,3"], f"getship {STATION}", [
            "cargolift", f"cargoliftx {n}", "cargolifty 1", "cargoliftz 2", "cargoliftmaxz 3", "endcargolift"]
    if kind == 6:
        return [f"newdeckdeck {n},{n},{n}"], None, ["deck", f"deckname deck {n}", f"deckz {n}", f"deckmaxz {n}",
                                                   "enddeck"]
    if kind == 7:
        return [f"newairlock{n},1,2"], None, ["airlock", f"airlockx {n}", "airlocky 1", "airlockz 2", "endairlock"]
    return ["placeconsole", f"placeconsolename c{n}", "placeendconsole"], None, [
        "console", f"consolename c{n}", "endconsole"]


class Load:
    """Clients working the server until `stop`: walkers walk and every few steps sign off (the
    server saves the character) and on again; a maker creates accounts and characters and notes
    each one the server confirmed."""

    def __init__(self, port, serial, confirmed, trades, builds):
        self.port = port
        self.serial = serial
        self.confirmed = confirmed  # account name -> list of character names confirmed
        self.trades = trades  # every purchase tried (see Trades)
        self.builds = builds  # every part and structure tried (see Builds)
        self.stopping = threading.Event()
        self.threads = [threading.Thread(target=self.walk, args=(f"walker{i}",)) for i in range(WALKERS)]
        self.threads += [threading.Thread(target=self.trade, args=(f"trader{i}",)) for i in range(TRADERS)]
        self.threads += [threading.Thread(target=self.make), threading.Thread(target=self.build)]

    def start(self):
        for t in self.threads:
            t.start()

    def stop(self):
        self.stopping.set()
        for t in self.threads:
            t.join(BOUND * 2)

    def guarded(self, work):
        with Client(self.port) as c:
            while not self.stopping.is_set():
                try:
                    work(c)
                except (Timeout, AssertionError, OSError):
                    time.sleep(0.01)

    def walk(self, name):
        x = [0]

        def turn(c):
            c.send("connecting")
            c.until(lambda m: m.startswith("dir "), STEP)
            if c.command(f"logacc account{name},pw", STEP):
                return
            c.send("playerlist")
            c.upto("playermenu", STEP)
            c.send(f"setname {name}")
            c.upto(f"playerload {name}", STEP)
            for _ in range(5):
                if self.stopping.is_set():
                    return
                x[0] = (x[0] + 1) % 8
                c.send(f"walk{x[0]},0,0,step,metal")
                time.sleep(0.005)
            c.command("disconnectacc", STEP)

        self.guarded(turn)

    def make(self):
        def turn(c):
            self.serial[0] += 1
            user = f"maker{self.serial[0]}"
            c.send("connecting")
            c.until(lambda m: m.startswith("dir "), MAKE)
            if c.command(f"newacc account{user},pw{user}", MAKE) != ["status Account created successfully."]:
                return
            self.confirmed[user] = []
            if c.command(f"logacc account{user},pw{user}", MAKE):
                return
            for i in range(2):
                character = f"{user} c{i}"
                got = c.command(f"newplayer {character}", MAKE)
                if any(m.startswith(f"status New player {character} has been created") for m in got):
                    self.confirmed[user].append(character)
            c.command("disconnectacc", MAKE)

        self.guarded(turn)

    def enter(self, c, name):
        """Signs in as `name` (account and character); False when the server did not let it."""
        c.send("connecting")
        c.until(lambda m: m.startswith("dir "), MAKE)
        if c.command(f"logacc account{name},pw", MAKE):
            return False
        c.send("playerlist")
        c.upto("playermenu", MAKE)
        c.send(f"setname {name}")
        c.upto(f"playerload {name}", MAKE)
        return True

    def trade(self, trader):
        def turn(c):
            if not self.enter(c, trader):
                return
            c.command("walk20,0,0,step,metal", STEP)
            # The station takes the trader aboard on the next tick; the registry opens then.
            deadline = time.monotonic() + BOUND
            while "addfunction rename a vessel" not in c.command("action", MAKE):
                if self.stopping.is_set() or time.monotonic() > deadline:
                    return
                time.sleep(0.02)
            while not self.stopping.is_set():
                self.buy(c, trader)
                self.rename(c, trader)

        self.guarded(turn)

    def buy(self, c, trader):
        self.serial[0] += 1
        kind, price, shuttles = CLASSES[self.serial[0] % len(CLASSES)]
        name = f"hull{self.serial[0]}"
        c.command("shiptype fighter", MAKE)
        if c.command(f"buyship {kind}", MAKE) != ["nameship"]:
            return
        # "docks": the names its shuttles may lie docked in.
        bought = {"owner": trader, "name": name, "names": [name], "docks": [name], "price": price,
                  "shuttles": shuttles, "acked": False, "renamed": False}
        self.trades.append(bought)
        got = c.command(f"nameship {name}", MAKE)
        bought["acked"] = any(m.startswith("status Your new ship is at ") for m in got)

    def rename(self, c, trader):
        ready = [t for t in self.trades
                 if t["owner"] == trader and t["acked"] and not t["renamed"] and len(t["names"]) == 1]
        if not ready:
            return
        bought = ready[-1]
        old = bought["names"][0]
        c.command("consoleuse rename a vessel", MAKE)
        if c.command(f"renameship {old}", MAKE)[-1:] != ["edit newshipname"]:
            return
        bought["renamed"] = True
        bought["names"] = [old, old + "r"]
        bought["docks"] = [old, old + "r"]
        got = c.command(f"newshipname {old}r", MAKE)
        if "status The name of your vessel has been changed." in got:
            bought["names"] = [old + "r"]
            bought["docks"] = [old + "r"]
            bought["renameacked"] = True

    def build(self):
        def turn(c):
            if not self.enter(c, "builder"):
                return
            # Parts of the builder's own ship wait until the station has taken the builder aboard.
            deadline = time.monotonic() + BOUND
            while True:
                got = c.command("newairlock0,9,9", MAKE)
                if FAILED not in got and not any(m.startswith("status Unable to place airlock") for m in got):
                    break
                if self.stopping.is_set() or time.monotonic() > deadline:
                    return
                time.sleep(0.02)
            while not self.stopping.is_set():
                self.serial[0] += 1
                n = self.serial[0]
                if n % 10 == 0:
                    self.structure(c, n)
                else:
                    self.part(c, n)

        self.guarded(turn)

    def part(self, c, n):
        messages, reply, lines = part(n)
        made = {"lines": lines, "acked": False}
        self.builds["parts"].append(made)
        got = []
        for m in messages:
            got += c.command(m, MAKE)
        made["acked"] = FAILED not in got and (reply is None or reply in got)

    def structure(self, c, n):
        name = f"structure{n}"
        made = {"name": name, "acked": False}
        self.builds["structures"].append(made)
        got = c.command(f"newship0,0,0,{STATION},,100,100,{name},freighter,5,e.ogg", MAKE)
        made["acked"] = f"status New space structure {name} created" in got


def crlfsplit(text):
    """The lines of a text of CRLF lines, or None when its last line is not ended."""
    if not text.endswith("\r\n"):
        return None
    return text[:-2].split("\r\n")


class Tally:
    """Operations the server confirmed, and how many of them came back whole, by kind."""

    KINDS = ("purchases", "charges", "renames", "map parts", "structures")

    def __init__(self):
        self.made = dict.fromkeys(self.KINDS, 0)
        self.whole = dict.fromkeys(self.KINDS, 0)

    def note(self, kind, whole):
        self.made[kind] += 1
        self.whole[kind] += 1 if whole else 0

    def __str__(self):
        return ", ".join(f"{kind} {self.whole[kind]} of {self.made[kind]}" for kind in self.KINDS)


def inmap(lines, block):
    """Are the block's lines in the map's lines, one after the other (empty lines passed over)?"""
    text = "\n" + "\n".join(line for line in lines if line) + "\n"
    return ("\n" + "\n".join(block) + "\n") in text


class Crashes(WorldTestCase):
    started = False

    def prepare(self, world):
        for i in range(WALKERS):
            name = f"walker{i}"
            world.add_account(name, "pw", [name])
            world.add_player(name)
        for i in range(TRADERS):
            world.add_account(f"trader{i}", "pw", [f"trader{i}"])
            world.add_player(f"trader{i}", rank="civilion", extra=[f"credits {CREDITS}"])
        world.add_account("builder", "pw", ["builder"])
        world.add_player("builder", extra=["item", "itemname builder staff"])
        world.add_ship(STATION, STATIONLINES)
        os.makedirs(world.path("ship classes/fighter"))
        os.makedirs(world.path("ship classes/shuttle"))
        world.write("ship classes/fighter/sparrow", crlf(["price 10", "hull 80", "maxhull 80"]))
        world.write("ship classes/fighter/carrier",
                    crlf(["price 20", "hull 300", "maxhull 300", "shuttles 1", "dock", "dockx 1", "docky 2",
                          "dockz 3", "dockmaxx 4", "dockmaxy 2", "enddock"]))
        world.write("ship classes/shuttle/pod", crlf(["hull 20", "maxhull 20"]))
        self.originals = {}
        for folder in ("accounts", "players", "ships"):
            for name in os.listdir(world.path(folder)):
                with open(world.path(f"{folder}/{name}"), "rb") as f:
                    self.originals[f"{folder}/{name}"] = f.read()

    def read(self, name):
        with open(self.world.path(name), "rb") as f:
            return f.read()

    def changed(self, folder):
        names = sorted(os.listdir(self.world.path(folder)))
        return [f"{folder}/{n}" for n in names
                if not n.startswith(".tmp-") and self.read(f"{folder}/{n}") != self.originals.get(f"{folder}/{n}")]

    def check_players(self):
        rewritten = self.changed("players")
        if not rewritten:
            return
        checked = subprocess.run([CHECKER] + [self.world.path(n) for n in rewritten],
                                 capture_output=True, text=True, timeout=BOUND)
        self.assertEqual(checked.returncode, 0, f"player files not whole: {checked.stdout}")

    def check_accounts(self, confirmed):
        for name in self.changed("accounts"):
            lines = crlfsplit(self.read(name).decode("latin-1"))
            self.assertIsNotNone(lines, f"{name} ends inside a line")
            if lines and lines[0] == "":
                lines = lines[1:]
            self.assertTrue(lines and lines[0].startswith("password ") and len(lines[0]) > 9, name)
            self.assertTrue(all(line.startswith("player ") for line in lines[1:]), (name, lines))
        for user, characters in confirmed.items():
            self.assertTrue(self.world.exists(f"accounts/{user}.account"), user)
            listed = crlfsplit(self.world.read(f"accounts/{user}.account")) or []
            for character in characters:
                self.assertIn(f"player {character}", listed, user)
                self.assertTrue(self.world.exists(f"players/{character}"), character)

    def check_files_whole(self):
        """No file the server keeps or publishes is empty or ends inside a line."""
        for folder in ("accounts", "players", "ships", "planets", "web"):
            for name in os.listdir(self.world.path(folder)):
                if name.startswith(".tmp-"):
                    continue
                text = self.read(f"{folder}/{name}")
                self.assertTrue(text.endswith(b"\r\n"), f"{folder}/{name} is empty or cut: {text[-40:]!r}")

    def shipfile(self, name):
        path = f"ships/{name}.ship"
        return crlfsplit(self.read(path).decode("latin-1")) if self.world.exists(path) else None

    def boughtfaults(self, bought, name):
        """What is wrong with a bought ship's file and its shuttles' (nothing: an empty list);
        shuttles missing from a purchase never confirmed are forgotten."""
        lines = self.shipfile(name) or []
        faults = [f"{name}: no {line!r}" for line in (f"owner {bought['owner']}", f"curship {STATION}", "shipy 0")
                  if line not in lines]
        if not any(line.startswith("shipx ") and 0 <= int(line[6:]) <= 49 for line in lines):
            faults.append(f"{name}: not in the bay")
        for i in range(1, bought["shuttles"] + 1):
            shuttle = self.shipfile(f"{bought['name']} shuttle {i}")
            if shuttle is None and not bought["acked"]:
                bought["shuttles"] = i - 1  # killed between the ship's file and its shuttle's
                break
            # A rename takes the shuttles along into the bays of the new name; one that a kill cut
            # short before it was confirmed may leave them in the bays of either name.
            if f"owner {bought['owner']}" not in (shuttle or []):
                faults.append(f"{bought['name']} shuttle {i}: no 'owner {bought['owner']}'")
            if not any(f"curship {host}" in (shuttle or []) for host in bought["docks"]):
                faults.append(f"{bought['name']} shuttle {i}: not docked in {' or '.join(bought['docks'])}")
        return faults

    def check_trades(self, trades, baseline, tally):
        """Every confirmed purchase is in its file with its owner and bay, under its confirmed
        name; each trader paid for every confirmed one and for no ship that is not there. Gives
        the traders' credits as stored now, the ship files to read back and what is wrong."""
        written = []
        paid = {trader: 0 for trader in baseline}
        might = dict(paid)
        fresh = {trader: 0 for trader in baseline}
        faults = []
        for bought in trades:
            there = [n for n in bought["names"] if self.world.exists(f"ships/{n}.ship")]
            problems = [f"{bought['names']}: {len(there)} files"] if len(there) > 1 or (bought["acked"] and not there) else []
            if there:
                bought["names"] = there[:1]
                problems += self.boughtfaults(bought, there[0])
                written.append(self.world.path(f"ships/{there[0]}.ship"))
                written += [self.world.path(f"ships/{bought['name']} shuttle {i}.ship")
                            for i in range(1, bought["shuttles"] + 1)]
            if bought.pop("renameacked", False):
                tally.note("renames", not problems)
            if bought.get("counted") or not (there or bought["acked"]):
                faults += problems
                continue
            bought["counted"] = True
            if bought["acked"]:
                tally.note("purchases", not problems)
                paid[bought["owner"]] += bought["price"]
                fresh[bought["owner"]] += 1
            else:
                might[bought["owner"]] += bought["price"]
            faults += problems
        credits = {}
        for trader, before in baseline.items():
            stored = [line for line in crlfsplit(self.world.read(f"players/{trader}")) if line.startswith("credits ")]
            credits[trader] = int(stored[-1][len("credits "):])
            spent = before - credits[trader]
            charged = paid[trader] <= spent <= paid[trader] + might[trader]
            for _ in range(fresh[trader]):
                tally.note("charges", charged)
            if not charged:
                faults.append(f"{trader} spent {spent}: {paid[trader]} confirmed, {might[trader]} more made")
        # Purchases neither confirmed nor there are gone for good; those there stay to be checked.
        trades[:] = [t for t in trades if t["acked"] or t.get("counted")]
        for t in trades:
            t["acked"] = True
        return credits, written, faults

    def check_builds(self, builds, tally):
        """Every confirmed part is in the station's map whole, every block of the map is closed
        before the next opens, and every confirmed structure has its whole file. Gives the
        structures' files to read back and what is missing."""
        lines = crlfsplit(self.read(f"ships/{STATION}.ship").decode("latin-1"))
        self.assertIsNotNone(lines, "the station's map ends inside a line")
        opened = None
        for line in lines:
            if line in BLOCKS:
                self.assertIsNone(opened, f"{line} inside {opened}")
                opened = line
            elif opened and line == "end" + opened:
                opened = None
        self.assertIsNone(opened, "the map ends inside a block")
        missing = []
        for made in builds["parts"]:
            if made["acked"]:
                tally.note("map parts", inmap(lines, made["lines"]))
                if not inmap(lines, made["lines"]):
                    missing.append(made["lines"])
        builds["parts"] = []
        written = []
        for made in builds["structures"]:
            structure = self.shipfile(made["name"])
            whole = structure is not None and all(
                line in structure
                for line in ("class freighter", "maxspeed 5", "enginesound e.ogg", "hull 100", f"curship {STATION}"))
            if made["acked"] and not made.get("counted"):
                made["counted"] = True
                tally.note("structures", whole)
            if structure is not None:
                written.append(self.world.path(f"ships/{made['name']}.ship"))
            if (made["acked"] or structure is not None) and not whole:
                missing.append(made["name"])
        builds["structures"] = [b for b in builds["structures"] if b["acked"]]
        return written, missing

    def check_ship_files(self, written):
        if not written:
            return
        checked = subprocess.run([CHECKER, "--ships"] + written, capture_output=True, text=True, timeout=BOUND * 4)
        self.assertEqual(checked.returncode, 0, f"ship files not whole: {checked.stdout}")

    def check_no_temporary_files(self):
        for folder, _, names in os.walk(self.world.folder):
            left = [n for n in names if n.startswith(".tmp-")]
            self.assertEqual(left, [], folder)

    def test_kills_leave_every_file_whole(self):
        if not CHECKER or not os.path.exists(CHECKER):
            self.skipTest("ZEPHRIN_WORLDCHECK does not name the checker")
        rng = random.Random(SEED)
        serial = [0]
        confirmed = {}
        trades = []
        builds = {"parts": [], "structures": []}
        credits = {f"trader{i}": CREDITS for i in range(TRADERS)}
        tally = Tally()
        for kill in range(KILLS):
            with self.subTest(kill=kill, seed=SEED):
                self.world.start()
                self.check_no_temporary_files()
                load = Load(self.world.port, serial, confirmed, trades, builds)
                load.start()
                time.sleep(rng.uniform(*LOAD))
                self.world.process.send_signal(signal.SIGKILL)
                self.world.process.wait(BOUND)
                load.stop()
                self.world.stop()
                self.check_players()
                self.check_accounts(confirmed)
                self.check_files_whole()
                credits, bought, faults = self.check_trades(trades, credits, tally)
                built, missing = self.check_builds(builds, tally)
                self.assertEqual(faults, [], "confirmed purchases, renames or charges not as confirmed")
                self.assertEqual(missing, [], "confirmed parts or structures not whole")
                self.check_ship_files(bought + built)
        self.world.start()
        self.check_no_temporary_files()
        self.assertTrue(confirmed, "the load made no account")
        # A confirmed account (one with characters when there is one) signs in on the restarted
        # server and lists its characters.
        made = [user for user, characters in confirmed.items() if characters] or list(confirmed)
        user = made[-1]
        with Client(self.world.port) as c:
            c.connect()
            self.assertEqual(c.login(user, f"pw{user}"), [])
            self.assertEqual(set(c.playerlist()) & set(confirmed[user]), set(confirmed[user]))
        print(f"\n{KILLS} kills survived (seed {SEED}); {len(confirmed)} accounts made; confirmed operations "
              f"found whole after the kills: {tally}")


if __name__ == "__main__":
    unittest.main()
