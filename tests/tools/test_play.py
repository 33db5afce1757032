"""tools/play as a player runs it in a terminal: the game comes up (nginx, the server, the client
under a private Xvfb display), a second tools/play says the game is already running and leaves
it as it was, and Ctrl+C (SIGINT to the terminal's process group) ends the client, the server
and nginx. The client runs in a session of its own, so that Ctrl+C never reaches it, nor a
speech-dispatcher it starts.

Everything runs in a private network namespace with loopback alone (playrig enters it), with a
folder of the test's own for the world, the web server and the client (ZEPHRIN_RUN).
"""

import os
import signal
import subprocess
import unittest

from playrig import ClientRig, answers, waitfor

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("ZEPHRIN_BUILD", "")


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(") ")[-1][0] != "Z"
    except FileNotFoundError:
        return False


def serverpids(folder):
    """The processes working in `folder` (the server's working folder)."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.readlink(f"/proc/{entry}/cwd") == folder and alive(int(entry)):
                    found.append(int(entry))
            except OSError:
                pass
    return found


class Play(ClientRig):
    def setUp(self):
        super().setUp()
        self.assertTrue(os.path.isfile(os.path.join(BUILD, "build.ninja")), "ZEPHRIN_BUILD names no build folder")
        self.run = os.path.join(self.work, "run")
        self.playenv = dict(self.env, ZEPHRIN_BUILD=BUILD, ZEPHRIN_RUN=self.run, ZEPHRIN_SPEECH="none",
                            ZEPHRIN_SPEECH_LOG=self.speechlog)
        self.playenv["ASAN_OPTIONS"] = (self.playenv.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")

    def play(self, name):
        """tools/play in a process group of its own, as a terminal's foreground job."""
        out = open(os.path.join(self.work, name), "wb")
        self.addCleanup(out.close)
        process = subprocess.Popen(["bash", os.path.join(ROOT, "tools", "play")], env=self.playenv,
                                   stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        self.addCleanup(self.endgroup, process)
        return process

    def endgroup(self, process):
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait(10)

    def output(self, name):
        with open(os.path.join(self.work, name), errors="replace") as f:
            return f.read()

    def test_ctrl_c_ends_the_whole_game_and_a_second_start_changes_nothing(self):
        first = self.play("first.out")
        self.assertTrue(waitfor(lambda: self.xdotool("search", "--name", "^zephrinia$").strip(), 240.0),
                        self.output("first.out"))
        self.hear("zephrinia main menu. Select menu option.")
        client = int(self.xdotool("getwindowpid", self.xdotool("search", "--name", "^zephrinia$").split()[0]))
        servers = serverpids(os.path.join(self.run, "server"))
        self.assertEqual(len(servers), 1, servers)
        pidfile = os.path.join(self.run, "nginx", "nginx.pid")
        with open(pidfile) as f:
            nginx = int(f.read())
        # Out of the terminal's process group and session: Ctrl+C never reaches the client.
        self.assertNotEqual(os.getsid(client), os.getsid(first.pid))
        self.assertNotEqual(os.getpgid(client), first.pid)

        second = self.play("second.out")
        self.assertEqual(second.wait(60), 1)
        self.assertIn("play: the game is already running", self.output("second.out"))
        with open(pidfile) as f:
            self.assertEqual(int(f.read()), nginx)
        self.assertTrue(answers())
        self.assertTrue(alive(client) and alive(servers[0]) and alive(nginx))
        self.assertIsNone(first.poll())

        os.killpg(first.pid, signal.SIGINT)  # Ctrl+C in the terminal
        self.assertEqual(first.wait(60), 130, self.output("first.out"))
        self.assertIn("play: stopped.", self.output("first.out"))
        for pid in (client, servers[0], nginx):
            self.assertTrue(waitfor(lambda: not alive(pid), 10.0), f"process {pid} still runs")
        self.assertFalse(answers())


if __name__ == "__main__":
    unittest.main()
