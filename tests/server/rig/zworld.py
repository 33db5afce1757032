"""The one server rig of the tests: a world in a temporary folder, the real zephrinserver
running in it, and a UDP client per player (zclient).

The world has one station, "inderion station", where new characters stand, a few skills, a
message of the day and a web folder; its "settings" name a free port of 127.0.0.1 (a port the
rig bound as port 0 and let go). A world may instead start from a copy of another (the sample
world) or be an empty folder, as an operator's first start has it. Tests may add files before
the server starts. `WorldTestCase` runs one world per test.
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
NOBODY = 65534  # the user and group "nobody" of Debian


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind((LOOPBACK, 0))
        return s.getsockname()[1]


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


class World:
    """A temporary working folder for the server: the small world, a copy of `template`'s
    world (its settings pointed at this folder's web folder and port), or, with `empty`,
    nothing at all (the server then takes its default port)."""

    DEFAULTPORT = 1234

    def __init__(self, binary=None, template=None, empty=False):
        self.binary = binary or os.environ.get("ZEPHRINSERVER", "")
        self.folder = tempfile.mkdtemp(prefix="zworld-")
        self.web = os.path.join(self.folder, "web")
        self.process = None
        self.stderr = None
        self.ordinary = False  # see as_ordinary_user
        self.locked = []
        self.bindir = None
        if empty:
            self.port = self.DEFAULTPORT
            return
        self.port = free_port()
        if template:
            shutil.copytree(template, self.folder, dirs_exist_ok=True)
            os.makedirs(self.web, exist_ok=True)
            self.settings()
            return
        for sub in ("accounts", "players", "ships", "planets", "web"):
            os.makedirs(os.path.join(self.folder, sub))
        self.settings()
        skills = []
        for name, desc in SKILLS:
            skills += ["skill", f"skillname {name}", f"skilldesc {desc}"]
        self.write("skills.lst", crlf(skills))
        self.write(f"ships/{STATION}.ship", crlf(["", "hull 1000", "maxhull 1000", "frequency 44200"]))

    def settings(self, port=None):
        """Points the world's "settings" at its web folder and at `port` (its own by default)."""
        self.write("settings", crlf([f"dir {self.web}", f"dir2 {WEBDIR2}", f"port {port or self.port}"]))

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

    def as_ordinary_user(self):
        """From the next launch on the server runs as an ordinary user, as an operator's service
        does: run by root, the rig hands the world (and a copy of the binary, which may lie where
        that user cannot go) to "nobody" and runs the server as "nobody"; run by anybody else,
        the server runs as that user."""
        self.ordinary = True

    def lock_out(self, name):
        """Makes world file `name` one the server may not read, from the next launch on until
        `let_in`: for a server run as "nobody", a file of root's with mode 600 (a world restored
        from a backup as root); otherwise mode 000. Needs as_ordinary_user."""
        self.locked.append(name)

    def let_in(self, name):
        """The operator mends the file: the server may read it again."""
        self.locked.remove(name)
        if os.geteuid() == 0:
            os.chown(self.path(name), NOBODY, NOBODY)
        os.chmod(self.path(name), 0o644)

    def handover(self):
        """Gives the world to the user the server runs as and locks the locked-out files; gives
        the binary to run and the keywords that run it as that user."""
        if os.geteuid() != 0:
            for name in self.locked:
                os.chmod(self.path(name), 0)
            return self.binary, {}
        if self.bindir is None:
            self.bindir = tempfile.mkdtemp(prefix="zbin-")
            os.chmod(self.bindir, 0o755)
            shutil.copy2(self.binary, self.bindir)
        for folder, subs, names in os.walk(self.folder):
            for name in [folder] + [os.path.join(folder, n) for n in subs + names]:
                os.lchown(name, NOBODY, NOBODY)
        for name in self.locked:
            os.chown(self.path(name), 0, 0)
            os.chmod(self.path(name), 0o600)
        binary = os.path.join(self.bindir, os.path.basename(self.binary))
        return binary, {"user": NOBODY, "group": NOBODY, "extra_groups": []}

    def launch(self, **streams):
        """Runs the server in the folder and returns its process; by default its standard
        output is dropped and its standard error goes to "server.stderr" in the folder."""
        if not self.binary or not os.path.exists(self.binary):
            raise RuntimeError("ZEPHRINSERVER does not name the server binary")
        binary, runas = self.handover() if self.ordinary else (self.binary, {})
        if "stderr" not in streams:
            self.stderr = open(self.path("server.stderr"), "wb")
            streams["stderr"] = self.stderr
        streams.setdefault("stdout", subprocess.DEVNULL)
        self.process = subprocess.Popen([binary], cwd=self.folder, stdin=subprocess.DEVNULL, **runas, **streams)
        return self.process

    def start(self, wait=10.0, tries=3):
        """Runs the server and waits (bounded) until it answers "connecting". The free port the
        rig chose can be taken in the meantime by another test's client (loopback hands out the
        same ephemeral ports): then the world gets another free port and the server another try."""
        for _ in range(tries - 1):
            try:
                return self.start_once(wait)
            except RuntimeError:
                if not self.port_was_busy():
                    raise
                self.port = free_port()
                self.settings()
        return self.start_once(wait)

    def serverlog(self):
        """What the server has written to its standard error so far (b"" when it went elsewhere)."""
        if getattr(self, "stderr", None):
            self.stderr.flush()
        try:
            with open(self.path("server.stderr"), "rb") as f:
                return f.read()
        except OSError:
            return b""

    def port_was_busy(self):
        if self.process is None or self.process.poll() != 1 or self.port == self.DEFAULTPORT:
            return False
        return b"cannot open UDP port" in self.serverlog()

    def start_once(self, wait):
        self.launch()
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
        if self.stderr:
            self.stderr.close()
            self.stderr = None

    def remove(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)
        if self.bindir:
            shutil.rmtree(self.bindir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.remove()


class BrokenFolder:
    """While open, world folder `name` is a plain file, so that nothing in it can be read, made,
    renamed or removed (file modes would not stop root); the real folder waits beside it."""

    def __init__(self, world, name):
        self.path = world.path(name)
        self.kept = world.path(name + ".kept")

    def __enter__(self):
        os.rename(self.path, self.kept)
        with open(self.path, "w") as f:
            f.write("not a folder\n")
        return self

    def __exit__(self, *exc):
        os.remove(self.path)
        os.rename(self.kept, self.path)


class WorldTestCase(unittest.TestCase):
    """A test with its own world and server: `prepare` adds files before the server starts;
    clients made with `newclient` are closed after the test. A class sets `template` to start
    from a copy of another world, `empty` for an empty folder, or `started = False` to run the
    server itself (`self.world.launch()`)."""

    template = None
    empty = False
    started = True

    def setUp(self):
        self.world = World(template=self.template, empty=self.empty)
        self.addCleanup(self.world.remove)  # also when the server does not come up
        self.clients = []
        self.addCleanup(self.closeclients)
        self.prepare(self.world)
        if self.started:
            self.world.start()

    def prepare(self, world):
        pass

    def closeclients(self):
        for c in self.clients:
            c.close()

    def newclient(self):
        c = self.world.client()
        self.clients.append(c)
        return c

    def newplayer(self, account, password, name):
        """A client in the game as `name` (see World.player), closed after the test."""
        c = self.world.player(account, password, name)
        self.clients.append(c)
        return c
