"""The real client under a private Xvfb display with speech that fails: a speech-dispatcher
socket of this test's own that stops answering (never, after the greeting, after the first
text), with espeak-ng replaced on the path by a recorder. The frames go on (the keys still act),
the service is given up for espeak-ng in one line on the terminal and in the client's log, and
the recorder speaks what the silent service did not take. As root the client starts no
speech-dispatcher; as anybody else it starts one in a session of its own. Without a display the
client says so in one line and ends.

Everything runs in a private network namespace with loopback alone (playrig enters it).
"""

import os
import socket
import subprocess
import threading
import time
import unittest

from playrig import TITLE, ClientRig, waitfor

GIVENUP = "speech: espeak-ng (speech-dispatcher did not answer)"


def realroot():
    """Root of the machine, not of a user namespace of one's own (tools/netns may make one)."""
    if os.geteuid() != 0:
        return False
    with open("/proc/self/uid_map") as f:
        inside, outside = f.read().split()[:2]
    return inside == "0" and outside == "0"


class FakeSpeechd:
    """An SSIP socket that answers like speech-dispatcher until it goes silent: at once
    ("never"), at the first SPEAK ("greeting") or after the first text ("firsttext"). The
    connection stays open: the client meets a service that hangs, not one that went away."""

    def __init__(self, path, mode):
        self.mode = mode
        self.silent = mode == "never"
        self.texts = []
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(path)
        self.listener.listen(4)
        self.listener.settimeout(0.1)
        self.running = True
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        deadline = time.monotonic() + 240
        conns = []
        while self.running and time.monotonic() < deadline:
            try:
                conn, _ = self.listener.accept()
            except socket.timeout:
                continue
            conns.append(conn)
            threading.Thread(target=self.talk, args=(conn,), daemon=True).start()
        for conn in conns:
            conn.close()

    def reply(self, conn, *lines):
        if not self.silent:
            conn.sendall("".join(line + "\r\n" for line in lines).encode())

    def talk(self, conn):
        conn.settimeout(0.1)
        inbox, receiving, data = b"", False, []
        while self.running:
            try:
                chunk = conn.recv(4096)
            except socket.timeout:
                continue
            except OSError:
                return
            if not chunk:
                return
            inbox += chunk
            while b"\r\n" in inbox:
                line, inbox = inbox.split(b"\r\n", 1)
                text = line.decode("utf-8", "replace")
                if receiving:
                    if text == ".":
                        receiving = False
                        self.texts.append(" ".join(data))
                        data = []
                        self.reply(conn, "225-1", "225 OK MESSAGE QUEUED")
                        self.silent = self.silent or self.mode == "firsttext"
                    else:
                        data.append(text[1:] if text.startswith("..") else text)
                    continue
                command = text.upper()
                if command == "SPEAK":
                    self.silent = self.silent or self.mode == "greeting"
                    self.reply(conn, "230 OK RECEIVING DATA")
                    receiving = True
                elif command.startswith("SET SELF CLIENT_NAME"):
                    self.reply(conn, "208 OK CLIENT NAME SET")
                elif command == "LIST OUTPUT_MODULES":
                    self.reply(conn, "250-espeak-ng", "250 OK MODULE LIST SENT")
                else:
                    self.reply(conn, "200 OK")

    def close(self):
        self.running = False
        self.thread.join(5)
        self.listener.close()


class SpeechFaults(ClientRig):
    def setUp(self):
        super().setUp()
        # The programs the client may start: a recorder in espeak-ng's place, and a
        # speech-dispatcher that notes how it was started (its session) and starts nothing.
        self.bin = os.path.join(self.work, "bin")
        os.makedirs(self.bin)
        self.record = os.path.join(self.work, "espeak.record")
        self.started = os.path.join(self.work, "speechd.started")
        self.script("espeak-ng", 'while IFS= read -r line; do printf "%s\\n" "$line" >>"$ZEPHRIN_TEST_RECORD"; done')
        self.script("speech-dispatcher", 'echo "$$ $(cut -d" " -f6 /proc/$$/stat) $*" >>"$ZEPHRIN_TEST_STARTED"; exit 1')
        self.speechenv = dict(ZEPHRIN_SPEECH="", PATH=self.bin + ":" + os.environ.get("PATH", ""),
                              ZEPHRIN_TEST_RECORD=self.record, ZEPHRIN_TEST_STARTED=self.started)

    def script(self, name, body):
        path = os.path.join(self.bin, name)
        with open(path, "w") as f:
            f.write("#!/bin/sh\n" + body + "\n")
        os.chmod(path, 0o755)

    def recorded(self):
        try:
            with open(self.record, encoding="utf-8") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def terminal(self):
        with open(self.clientout, errors="replace") as f:
            return f.read().splitlines()

    def recorder_speaks(self, *texts):
        self.assertTrue(waitfor(lambda: all(t in self.recorded() for t in texts)),
                        f"the fallback never spoke {texts!r}; it spoke {self.recorded()!r}")

    def test_a_service_that_stops_answering_is_given_up_for_espeak_ng_and_nothing_is_lost(self):
        for mode in ("never", "greeting", "firsttext"):
            with self.subTest(mode=mode):
                self.stopservices()
                for f in (self.speechlog, self.record):
                    if os.path.exists(f):
                        os.remove(f)
                path = os.path.join(self.work, f"speechd-{mode}.sock")
                speechd = FakeSpeechd(path, mode)
                self.addCleanup(speechd.close)
                self.startxvfb()
                self.startclient(SPEECHD_ADDRESS="unix_socket:" + path, **self.speechenv)

                if mode == "firsttext":  # the title menu's line taken, the next one not
                    self.assertTrue(waitfor(lambda: speechd.texts == [TITLE]), speechd.texts)
                    self.key("Down", "connect to server")
                # The line saying so, on the terminal and in the log; a service that never
                # answered is never named as the speech in use.
                self.assertTrue(waitfor(lambda: GIVENUP in self.terminal()), self.terminal())
                self.assertIn(GIVENUP, self.clientlog())
                named = "speech: speech-dispatcher" in self.terminal()
                self.assertEqual(named, mode != "never", self.terminal())

                # What the service did not take is spoken by the fallback, in order; what it
                # took is not spoken again.
                if mode == "firsttext":
                    self.assertEqual(speechd.texts, [TITLE])
                    self.recorder_speaks("connect to server")
                    self.key("Down", "exit")
                    expected = ["connect to server", "exit"]
                else:
                    self.assertEqual(speechd.texts, [])
                    self.recorder_speaks(TITLE)
                    self.key("Down", "connect to server")
                    self.key("Down", "exit")
                    expected = [TITLE, "connect to server", "exit"]
                self.recorder_speaks(*expected)
                self.assertEqual(self.recorded(), expected)
                self.key("Return")
                self.assertEqual(self.client.wait(15), 0)
                self.assertEqual(self.terminal().count(GIVENUP), 1)

    def test_root_starts_no_speech_dispatcher_and_anybody_else_starts_it_in_a_session_of_its_own(self):
        """As root (of the machine), with a user's runtime folder: nothing is started and
        nothing is written into it. Otherwise, in a runtime folder of one's own, the session's
        speech-dispatcher is started, in a session of its own."""
        runtime = os.path.join(self.work, "run")
        os.mkdir(runtime, 0o700)
        if realroot():
            os.chown(runtime, 65534, 65534)
        env = dict(self.speechenv, XDG_RUNTIME_DIR=runtime)
        self.env.pop("SPEECHD_ADDRESS", None)
        self.startclient(**env)
        self.recorder_speaks(TITLE)
        self.assertIn("speech: espeak-ng", self.terminal())
        if realroot():
            self.assertFalse(os.path.exists(self.started), "root started a speech-dispatcher")
            self.assertEqual(os.listdir(runtime), [], "root wrote into a user's runtime folder")
        else:
            with open(self.started) as f:
                pid, session, args = f.readline().split(" ", 2)
            self.assertEqual(pid, session, "speech-dispatcher was not started in a session of its own")
            self.assertIn("--spawn", args)
        self.key("Down", "connect to server")
        self.key("Down", "exit")
        self.key("Return")
        self.assertEqual(self.client.wait(15), 0)

    def test_without_a_display_the_client_says_so_in_one_line_and_ends(self):
        for display in (None, ":97"):  # none at all; one that nothing answers on
            with self.subTest(display=display):
                env = dict(self.env, ZEPHRIN_SPEECH="none")
                env.pop("DISPLAY")
                env.pop("WAYLAND_DISPLAY", None)
                if display:
                    env["DISPLAY"] = display
                result = subprocess.run([os.environ["ZEPHRIN"], "--data", os.environ["ZEPHRIN_CLIENT_DATA"], "--silent"],
                                        cwd=self.clientfolder, env=env, capture_output=True, text=True, timeout=30,
                                        stdin=subprocess.DEVNULL)
                self.assertNotEqual(result.returncode, 0)
                said = [line for line in (result.stdout + result.stderr).splitlines()
                        if "display" in line or "window" in line]
                self.assertEqual(len(said), 1, result.stdout + result.stderr)
                self.assertTrue(said[0].startswith("zephrin: no display to open the game's window on ("), said)


if __name__ == "__main__":
    unittest.main()
