"""The real server killed with SIGKILL at random moments while players walk, sign off and on
again and new accounts and characters are made. After every kill each world file reads back
whole (the file as the rig wrote it or as the server rewrote it, never cut short), what the
server had confirmed is in the files, and the server starts on the folder again, answers and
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
from zworld import WorldTestCase

KILLS = int(os.environ.get("ZEPHRIN_CRASHES", "8"))
SEED = int(os.environ.get("ZEPHRIN_CRASHSEED", str(random.randrange(1 << 30))))
CHECKER = os.environ.get("ZEPHRIN_WORLDCHECK", "")
WALKERS = 4
STEP = 0.2       # seconds a walker's command may take while the server is up
MAKE = 1.0       # seconds a maker's command may take (a new password is hashed)
LOAD = (0.1, 0.8)  # the load runs this long (seconds, drawn) before the kill
BOUND = 5.0


class Load:
    """Clients working the server until `stop`: walkers walk and every few steps sign off (the
    server saves the character) and on again; a maker creates accounts and characters and notes
    each one the server confirmed."""

    def __init__(self, port, serial, confirmed):
        self.port = port
        self.serial = serial
        self.confirmed = confirmed  # account name -> list of character names confirmed
        self.stopping = threading.Event()
        self.threads = [threading.Thread(target=self.walk, args=(f"walker{i}",)) for i in range(WALKERS)]
        self.threads.append(threading.Thread(target=self.make))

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


def crlfsplit(text):
    """The lines of a text of CRLF lines, or None when its last line is not ended."""
    if not text.endswith("\r\n"):
        return None
    return text[:-2].split("\r\n")


class Crashes(WorldTestCase):
    started = False

    def prepare(self, world):
        for i in range(WALKERS):
            name = f"walker{i}"
            world.add_account(name, "pw", [name])
            world.add_player(name)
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
        for kill in range(KILLS):
            with self.subTest(kill=kill, seed=SEED):
                self.world.start()
                self.check_no_temporary_files()
                load = Load(self.world.port, serial, confirmed)
                load.start()
                time.sleep(rng.uniform(*LOAD))
                self.world.process.send_signal(signal.SIGKILL)
                self.world.process.wait(BOUND)
                load.stop()
                self.world.stop()
                self.check_players()
                self.check_accounts(confirmed)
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
        print(f"\n{KILLS} kills survived (seed {SEED}); {len(confirmed)} accounts made")


if __name__ == "__main__":
    unittest.main()
