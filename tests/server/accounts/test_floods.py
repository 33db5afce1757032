"""Floods of login attempts against the real server: the password checks run beside the event
loop, so other clients are still answered; a sender that fails too often is told so without a
check; and each client's replies keep the order of its commands across a check."""

import socket
import time
import unittest

from zclient import Client, LOOPBACK
from zworld import WorldTestCase

SORRY = "status Sorry, either that account has not been created yet or you have typed in the rong password."
LIMIT = "status Too many attempts from your address. Please wait a moment and try again."
FLOOD = 200    # wrong logins sent at once by one sender
PROMPT = 2.0   # a generous bound for an answer to another client during the flood


class AddressedClient(Client):
    """A test client on another loopback address (127.0.0.0/8 is all on the loopback device)."""

    def __init__(self, port, address):
        super().__init__(port)
        if not address.startswith("127."):
            raise ValueError("test clients talk from loopback addresses only")
        self.sock.close()
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind((address, 0))
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20)


class Floods(WorldTestCase):
    def prepare(self, world):
        world.add_account("bob", "pw1", ["Ann Lee"])
        world.add_account("cat", "pw2")
        world.add_player("Ann Lee")

    def setUp(self):
        super().setUp()
        # The first right login writes the clear passwords back hashed, so that every later
        # check is a real one.
        for user, password in (("bob", "pw1"), ("cat", "pw2")):
            c = self.at("127.0.0.9")
            self.assertEqual(c.login(user, password), [])
            c.command("disconnectacc")

    def at(self, address):
        c = AddressedClient(self.world.port, address)
        self.clients.append(c)
        return c

    def collect(self, client, count, wait=20.0, quiet=1.0):
        """What `client` receives until `count` messages came or it was quiet for `quiet` s."""
        got = []
        deadline = time.monotonic() + wait
        while len(got) < count and time.monotonic() < deadline:
            message = client.receive(quiet)
            if message is None:
                break
            got.append(message)
        return got

    def flood(self, client, count=FLOOD, user="bob"):
        for _ in range(count):
            client.send(f"logacc account{user},not the password")

    def test_another_client_is_answered_promptly_during_a_flood(self):
        flooder = self.at("127.0.0.2")
        other = self.at("127.0.0.3")
        self.flood(flooder)
        time.sleep(0.05)
        started = time.monotonic()
        other.send("connecting")
        self.assertEqual(other.receive(PROMPT), "connected")
        self.assertLess(time.monotonic() - started, PROMPT)
        got = self.collect(flooder, FLOOD)
        self.assertGreater(len(got), 0)
        self.assertLessEqual(len(got), FLOOD)
        self.assertEqual(set(got), {SORRY, LIMIT}, "checked failures, then the limit")
        self.assertEqual(got[0], SORRY)

    def test_beyond_the_limit_even_the_right_password_is_told_of_the_limit(self):
        # One address floods from many ports at once, so that its checks run side by side and
        # every failure counts against it.
        flooders = [self.at("127.0.0.2") for _ in range(20)]
        for f in flooders:
            self.flood(f, 2)
        for f in flooders:
            got = self.collect(f, 2, quiet=10.0)
            self.assertEqual(len(got), 2)
            self.assertLessEqual(set(got), {SORRY, LIMIT})
        # The same address from another port, at once: it has spent its checks.
        again = self.at("127.0.0.2")
        self.assertEqual(again.login("bob", "pw1"), [LIMIT])
        self.assertEqual(again.command("playerlist"), [], "not signed in")
        # Another address is checked as ever.
        elsewhere = self.at("127.0.0.4")
        self.assertEqual(elsewhere.login("bob", "pw1"), [])
        self.assertEqual(len(elsewhere.playerlist()), 6)

    def test_replies_keep_the_order_of_the_commands_across_a_check(self):
        c = self.at("127.0.0.5")
        # Sent at once: the commands after a login must not overtake its check.
        c.send("logacc accountbob,wrong")
        c.send("connecting")
        c.send("logacc accountbob,pw1")
        c.send("playerlist")
        c.send("connecting")
        got = c.upto("dir zephrin")
        got += c.upto("dir zephrin")
        self.assertEqual(got, [SORRY, "connected", "dir zephrin",
                               "addplayer Ann Lee", "addplayer create a new player",
                               "addplayer check message of the day", "addplayer delete a player from your account",
                               "addplayer change account password", "addplayer delete account",
                               "playermenu", "connected", "dir zephrin"])

    def test_a_new_account_and_a_password_change_keep_their_order(self):
        c = self.at("127.0.0.6")
        c.send("newacc accountdee,pw3")
        c.send("logacc accountdee,pw3")
        c.send("playerlist")
        got = c.upto("playermenu")
        self.assertEqual(got[0], "status Account created successfully.")
        self.assertEqual(got[-1], "playermenu")
        c.send("changepwd pw4")
        c.send("connecting")
        self.assertEqual(c.upto("dir zephrin"),
                         ["status Password changed successfully.", "playerlist", "connected", "dir zephrin"])
        d = self.at("127.0.0.7")
        self.assertEqual(d.login("dee", "pw4"), [])


if __name__ == "__main__":
    unittest.main()
