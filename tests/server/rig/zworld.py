"""A small world in a temporary folder and the real zephrinserver running in it.

The world has one station, "inderion station", where new characters stand, a few skills, a
message of the day and a web folder. Tests may add files before the server starts.
"""

import os
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

from zclient import Client, LOOPBACK

SKILLS = [("engineering", "Keeps a ship's systems running."),
          ("piloting", "Flies a ship from the helm."),
          ("weapons", "Aims the phased beams.")]
STATION = "inderion station"
WEBDIR2 = "zephrin"


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind((LOOPBACK, 0))
        return s.getsockname()[1]


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


class World:
    """A temporary working folder for the server."""

    def __init__(self, binary=None):
        self.binary = binary or os.environ.get("ZEPHRINSERVER", "")
        self.folder = tempfile.mkdtemp(prefix="zworld-")
        self.web = os.path.join(self.folder, "web")
        self.port = free_port()
        self.process = None
        for sub in ("accounts", "players", "ships", "planets", "web"):
            os.makedirs(os.path.join(self.folder, sub))
        self.write("settings", crlf([f"dir {self.web}", f"dir2 {WEBDIR2}", f"port {self.port}"]))
        skills = []
        for name, desc in SKILLS:
            skills += ["skill", f"skillname {name}", f"skilldesc {desc}"]
        self.write("skills.lst", crlf(skills))
        self.write(f"ships/{STATION}.ship", crlf(["", "hull 1000", "maxhull 1000"]))

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, text):
        with open(self.path(name), "w", newline="") as f:
            f.write(text)

    def read(self, name):
        with open(self.path(name), newline="") as f:
            return f.read()

    def exists(self, name):
        return os.path.exists(self.path(name))

    def add_account(self, name, password, characters=()):
        """An account file as an older server wrote it: the password in clear."""
        self.write(f"accounts/{name}.account",
                   crlf([f"password {password}"] + [f"player {c}" for c in characters]))

    def add_player(self, name, finished=1, x=0, y=0, z=0, area=STATION, rank="", extra=()):
        self.write(f"players/{name}",
                   crlf(["", f"finished {finished}", f"x {x}", f"y {y}", f"z {z}", f"area {area}",
                         "credits 5000", f"rank {rank}", "chat 0"] + list(extra)))

    def add_ship(self, name, lines):
        self.write(f"ships/{name}.ship", crlf(lines))

    def start(self, wait=10.0):
        """Runs the server and waits (bounded) until it answers "connecting"."""
        if not self.binary or not os.path.exists(self.binary):
            raise RuntimeError("ZEPHRINSERVER does not name the server binary")
        self.stderr = open(self.path("server.stderr"), "wb")
        self.process = subprocess.Popen([self.binary], cwd=self.folder, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)
        deadline = time.monotonic() + wait
        with Client(self.port) as probe:
            while time.monotonic() < deadline:
                if self.process.poll() is not None:
                    raise RuntimeError(f"server ended with {self.process.returncode}")
                probe.send("connecting")
                message = probe.receive(0.2)
                if message == "connected":
                    return
        raise RuntimeError("server did not answer within the bound")

    def client(self):
        return Client(self.port)

    def player(self, account, password, name):
        """A client signed in and in the game as `name` (a finished character)."""
        c = Client(self.port)
        c.connect()
        got = c.login(account, password)
        if got:
            raise AssertionError(f"login of {account} answered {got!r}")
        c.playerlist()
        c.enter(name)
        return c

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(5)
        self.process = None
        if getattr(self, "stderr", None):
            self.stderr.close()
            self.stderr = None

    def remove(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.remove()


class WorldTestCase(unittest.TestCase):
    """A test with its own world and server: `prepare` adds files before the server starts;
    clients made with `newclient` are closed after the test."""

    def setUp(self):
        self.world = World()
        self.addCleanup(self.world.remove)  # also when the server does not come up
        self.clients = []
        self.prepare(self.world)
        self.world.start()

    def prepare(self, world):
        pass

    def tearDown(self):
        for c in self.clients:
            c.close()

    def newclient(self):
        c = self.world.client()
        self.clients.append(c)
        return c
