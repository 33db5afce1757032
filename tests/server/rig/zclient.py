"""A test client for zephrinserver: one UDP socket per simulated client, loopback only.

Every wait is bounded. A message that should not come is checked with a barrier: the client
sends "connecting", which every unbanned sender gets "connected" and "dir <folder>" for, and
takes what arrived before those two. The server handles datagrams one after another, so what a
command sent is in front of the barrier's answer.
"""

import select
import socket
import time

LOOPBACK = "127.0.0.1"
WAIT = 5.0  # seconds any one expected message may take before a test gives up


class Timeout(AssertionError):
    """An expected message did not come within the bound."""


class Client:
    def __init__(self, port, host=LOOPBACK):
        if host != LOOPBACK:
            raise ValueError("test clients talk to the loopback address only")
        self.server = (host, port)
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind((LOOPBACK, 0))
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20)
        self.log = []  # every message received, in order
        # Cues the server's ticks send on their own while a player is aboard a ship (the engine
        # sound at every move interval): logged, but passed over by receive and all that uses it.
        self.passover = ("engine",)

    @property
    def address(self):
        return self.sock.getsockname()

    def close(self):
        self.sock.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def send(self, text):
        data = text.encode("latin-1") if isinstance(text, str) else text
        self.sock.sendto(data, self.server)

    def receive(self, wait=WAIT):
        """The next message, or None when none came within `wait` seconds."""
        deadline = time.monotonic() + wait
        while True:
            ready, _, _ = select.select([self.sock], [], [], max(deadline - time.monotonic(), 0))
            if not ready:
                return None
            data, _ = self.sock.recvfrom(2048)
            text = data.decode("latin-1")
            self.log.append(text)
            if not text.startswith(self.passover):
                return text

    def until(self, done, wait=WAIT):
        """Messages up to and including the first for which done(message) holds."""
        got = []
        deadline = time.monotonic() + wait
        while True:
            left = deadline - time.monotonic()
            message = self.receive(max(left, 0)) if left > 0 else None
            if message is None:
                raise Timeout(f"waited {wait}s; got {got!r}")
            got.append(message)
            if done(message):
                return got

    def upto(self, last, wait=WAIT):
        """Messages up to and including the message `last` (exact)."""
        return self.until(lambda m: m == last, wait)

    def expect(self, text, wait=WAIT):
        """The very next message must be `text`."""
        message = self.receive(wait)
        if message is None:
            raise Timeout(f"waited {wait}s for {text!r}")
        if message != text:
            raise AssertionError(f"expected {text!r}, got {message!r}")
        return message

    def barrier(self, wait=WAIT):
        """Everything the server sent this client before it answered a "connecting" now."""
        self.send("connecting")
        got = self.until(lambda m: m.startswith("dir "), wait)
        if len(got) < 2 or got[-2] != "connected":
            raise AssertionError(f"barrier answer out of shape: {got!r}")
        return got[:-2]

    def command(self, text, wait=WAIT):
        """Sends a command and returns everything it brought, up to a barrier."""
        self.send(text)
        return self.barrier(wait)

    # -- the account phase, as the real client runs it

    def connect(self, wait=WAIT):
        self.send("connecting")
        got = self.until(lambda m: m.startswith("dir "), wait)
        return got

    def playerlist(self, wait=WAIT):
        """Asks for the account menu and returns its "addplayer" items."""
        self.send("playerlist")
        got = self.upto("playermenu", wait)
        return [m[len("addplayer "):] for m in got if m.startswith("addplayer ")]

    def login(self, user, password, wait=WAIT):
        """Signs in; returns the replies up to a barrier (empty on success)."""
        return self.command(f"logacc account{user},{password}", wait)

    def enter(self, name, wait=WAIT):
        """Chooses a character that has finished creation; waits for its "playerload"."""
        self.send(f"setname {name}")
        return self.upto(f"playerload {name}", wait)
