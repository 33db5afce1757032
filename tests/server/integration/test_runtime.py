"""The running server as a whole: start-up in an empty folder, the handshake, framing of
oversized datagrams, a busy port, the crash handler under a real signal and the ships reload,
all against the real binary in a temporary working folder on 127.0.0.1."""

import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import unittest

from netns import privatenetwork
from zclient import Client
from zworld import WorldTestCase, STATION, WEBDIR2

privatenetwork()

SHIPFORM = os.environ.get("ZEPHRIN_SHIPFORM", "")
BOUND = 10.0  # seconds any one wait may take


def wait_for_exit(process, bound=BOUND):
    try:
        return process.wait(bound)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(5)
        raise AssertionError("the server did not end within the bound")


class EmptyFolder(WorldTestCase):
    """Nothing but the program: "settings" and the list files appear, port 1234 answers. The
    default port is this suite's own: the suite runs in a private network namespace."""

    empty = True
    started = False

    def setUp(self):
        super().setUp()
        self.folder = self.world.folder
        self.process = self.world.launch()

    def test_starts_and_creates_its_files(self):
        self.assertEqual(self.world.port, 1234)
        with Client(self.world.port) as c:
            answered = None
            deadline = time.monotonic() + BOUND
            while answered is None and time.monotonic() < deadline:
                self.assertIsNone(self.process.poll(), "the server ended")
                c.send("connecting")
                answered = c.receive(0.2)
            self.assertEqual(answered, "connected")
            self.assertEqual(c.receive(), "dir ")
        for name in ("settings", "skills.lst", "systems.lst", "asteroids.lst", "warpgates.lst",
                     "bandips.lst"):
            self.assertTrue(os.path.exists(os.path.join(self.folder, name)), name)
        with open(os.path.join(self.folder, "settings"), "rb") as f:
            self.assertEqual(f.read(), b"")


class RunningWorld(WorldTestCase):
    def client(self):
        return self.newclient()


class Handshake(RunningWorld):
    def test_connecting_twice_is_answered_twice(self):
        c = self.client()
        for _ in range(2):
            c.send("connecting")
            c.expect("connected")
            c.expect(f"dir {WEBDIR2}")

    def test_a_thousand_bytes_are_dropped_whole(self):
        c = self.client()
        c.send(b"connecting" + b"\0" * 990)  # 1000 bytes: nothing of it is a command
        c.send(b"connecting" + b" " * 1490)
        self.assertEqual(c.barrier(), [])

    def test_text_ends_at_its_first_nul(self):
        c = self.client()
        c.send(b"connecting\0" + b"x" * 988)  # 999 bytes
        c.expect("connected")
        c.expect(f"dir {WEBDIR2}")

    def test_a_999_character_message_is_taken_whole(self):
        c = self.client()
        user = "u" * 100
        head = f"newacc account{user},"
        password = "p" * (999 - len(head))
        c.send(head + password)
        self.assertEqual(c.barrier(), ["status Account created successfully."])
        self.assertNotEqual(c.command(f"logacc account{user},{password[:-1]}"), [])
        self.assertEqual(c.command(f"logacc account{user},{password}"), [])
        big = f"newacc account{'v' * 100}," + "p" * (1000 - len(head))
        self.assertEqual(len(big), 1000)
        c.send(big)
        self.assertEqual(c.barrier(), [])
        self.assertFalse(self.world.exists(f"accounts/{'v' * 100}.account"))


class BusyPort(WorldTestCase):
    empty = True
    started = False

    def test_a_busy_port_ends_the_server_with_one_line(self):
        folder = self.world.folder
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as holder:
            holder.bind(("0.0.0.0", 0))
            port = holder.getsockname()[1]
            with open(os.path.join(folder, "settings"), "w") as f:
                f.write(f"port {port}\r\n")
            process = self.world.launch(stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            out, err = process.communicate(timeout=BOUND)
        self.assertNotEqual(process.returncode, 0)
        self.assertEqual(out, b"")
        self.assertEqual(len(err.splitlines()), 1, err)
        self.assertIn(str(port).encode(), err)
        self.assertFalse(os.path.exists(os.path.join(folder, "skills.lst")))  # no world loaded


def writer_form(world):
    """The ship files as the ship writer writes the ships the server loaded."""
    copy = tempfile.mkdtemp(prefix="zform-")
    try:
        shutil.copytree(world.path("ships"), os.path.join(copy, "ships"))
        subprocess.run([SHIPFORM, copy], check=True, timeout=BOUND)
        form = {}
        for name in os.listdir(os.path.join(copy, "ships")):
            if name.endswith(".ship"):
                with open(os.path.join(copy, "ships", name), "rb") as f:
                    form[name] = f.read()
        return form
    finally:
        shutil.rmtree(copy, ignore_errors=True)


SHUTTLE = ["", "hull 80", "maxhull 120", "shipx 12.5", "shipy -3", "shipz 0", "secx 4", "secy -2",
           "secz 0", "class shuttle", "maxspeed 9", "about A small shuttle.", "deck", "deckname main",
           "deckz 0", "deckmaxz 4", "enddeck", "owner ann", "curship inderion station",
           "frequency 44200", "fusionrunning 1"]  # at rest: the ticks leave the saved fields as they are


def ann_and_a_shuttle(world):
    world.add_account("ann", "pw", ["ann"])
    world.add_player("ann", extra=["item", "itemname administration staff"])
    world.add_ship("shuttle one", SHUTTLE)
    # Neither ship has systems, so the ship handling tick keeps both drives running.
    world.add_ship(STATION, ["", "hull 1000", "maxhull 1000", "fusionrunning 1", "frequency 44200"])


class Crash(RunningWorld):
    def prepare(self, world):
        ann_and_a_shuttle(world)

    def crash(self):
        self.world.process.send_signal(signal.SIGSEGV)
        code = wait_for_exit(self.world.process)
        self.assertEqual(code, 1)
        log = self.world.read("errorlog.log")
        self.assertRegex(log, r"\A\r\nError on line \d+, with an error code of 11\r\n\Z")
        return log

    def test_segv_without_players_logs_and_saves(self):
        form = writer_form(self.world)
        os.remove(self.world.path("asteroids.lst"))
        self.crash()
        for name, text in form.items():
            with open(self.world.path(f"ships/{name}"), "rb") as f:
                self.assertEqual(f.read(), text, name)
        self.assertTrue(self.world.exists("asteroids.lst"))

    def test_segv_with_a_player_online(self):
        form = writer_form(self.world)
        c = self.newplayer("ann", "pw", "ann")
        c.barrier()
        os.remove(self.world.path("players/ann"))
        self.crash()
        self.assertEqual(c.receive(BOUND), "status Warning. Server error. Please stand by.")
        self.assertEqual(c.receive(BOUND), "status Server crashed.")
        self.assertEqual(c.receive(BOUND), "disconnected")
        self.assertTrue(self.world.exists("players/ann"))
        for name, text in form.items():
            with open(self.world.path(f"ships/{name}"), "rb") as f:
                self.assertEqual(f.read(), text, name)

    def test_two_crashes_leave_two_entries(self):
        self.crash()
        self.world.stop()
        self.world.start()
        self.world.process.send_signal(signal.SIGSEGV)
        self.assertEqual(wait_for_exit(self.world.process), 1)
        self.assertRegex(self.world.read("errorlog.log"),
                         r"\A(\r\nError on line \d+, with an error code of 11\r\n){2}\Z")

    def test_logs_hold_no_message_text(self):
        c = self.client()
        c.send("connecting")
        c.upto(f"dir {WEBDIR2}")
        c.command("logacc accountann,sEcReTpAsS")
        c.command("newacc accountzed,sEcReTpAsS")
        self.crash()
        self.world.stop()
        for name in ("errorlog.log", "server.stderr"):
            with open(self.world.path(name), "rb") as f:
                self.assertNotIn(b"sEcReTpAsS", f.read(), name)

    def test_abort_is_handled_too(self):
        self.world.process.send_signal(signal.SIGABRT)
        self.assertEqual(wait_for_exit(self.world.process), 1)
        self.assertRegex(self.world.read("errorlog.log"), r"error code of 6\r\n\Z")


class OrderlyStop(RunningWorld):
    """An operator's SIGTERM or Ctrl+C ends the server as "bootall" does: players told and
    saved, asteroids and ships written, exit status 0, no error logged."""

    def prepare(self, world):
        ann_and_a_shuttle(world)

    def stop_by(self, sig):
        form = writer_form(self.world)
        c = self.newplayer("ann", "pw", "ann")
        c.barrier()
        os.remove(self.world.path("players/ann"))
        os.remove(self.world.path("asteroids.lst"))
        self.world.process.send_signal(sig)
        self.assertEqual(wait_for_exit(self.world.process), 0)
        self.assertEqual(c.receive(BOUND), "status The server is going down for a restart.")
        self.assertEqual(c.receive(BOUND), "disconnected")
        self.assertTrue(self.world.exists("players/ann"))
        self.assertTrue(self.world.exists("asteroids.lst"))
        self.assertFalse(self.world.exists("errorlog.log"))
        for name, text in form.items():
            with open(self.world.path(f"ships/{name}"), "rb") as f:
                self.assertEqual(f.read(), text, name)

    def test_sigterm_saves_and_ends(self):
        self.stop_by(signal.SIGTERM)

    def test_sigint_saves_and_ends(self):
        self.stop_by(signal.SIGINT)


class ShipsReload(RunningWorld):
    def prepare(self, world):
        world.add_account("ann", "pw", ["ann"])
        world.add_player("ann", extra=["item", "itemname administration staff"])
        world.add_ship("shuttle one", SHUTTLE)

    def test_ships_reload_sends_getship(self):
        c = self.newplayer("ann", "pw", "ann")
        c.barrier()
        os.remove(os.path.join(self.world.web, f"{STATION}.ship"))
        c.send("initships")
        c.upto(f"getship {STATION}", BOUND)
        self.assertTrue(os.path.exists(os.path.join(self.world.web, f"{STATION}.ship")))


if __name__ == "__main__":
    unittest.main()
