"""Writes that fail, against the real server: a command that writes answers with its success
text only after the write succeeded; otherwise it changes nothing and says the server could not
save, and the server logs the failed write on standard error.

The tests run as root, for whom file modes stop nothing: a folder of the world is made to fail
by putting a plain file in its place (nothing can be created, renamed or removed inside it), and
put back afterwards to look at what is stored."""

import signal
import unittest

from zworld import BrokenFolder, WorldTestCase

FAILED = "status The server could not save that. Please try again later."
SORRY = "status Sorry, either that account has not been created yet or you have typed in the rong password."


class FailureCase(WorldTestCase):
    def prepare(self, world):
        world.add_account("bob", "pw1", ["Ann Lee"])
        world.add_player("Ann Lee")
        world.write("motd.txt", "Welcome aboard.\r\n")

    def signedin(self):
        c = self.newclient()
        c.connect()
        self.assertEqual(c.login("bob", "pw1"), [])  # also stores the clear password hashed
        c.playerlist()
        return c

    def logged(self):
        with open(self.world.path("server.stderr"), errors="replace") as f:
            return f.read()

    def assertfailed(self, got, success):
        self.assertTrue(got and got[0] == FAILED, got)
        self.assertNotIn(success, got)

    def listed(self):
        return [line[len("player "):] for line in self.world.read("accounts/bob.account").split("\r\n")
                if line.startswith("player ")]


class AccountWrites(FailureCase):
    def test_a_password_change_that_cannot_be_stored(self):
        c = self.signedin()
        before = self.world.read("accounts/bob.account")
        with BrokenFolder(self.world, "accounts"):
            self.assertfailed(c.command("changepwd new pass"), "status Password changed successfully.")
        self.assertIn("bob.account", self.logged())
        self.assertEqual(self.world.read("accounts/bob.account"), before)
        c.send("setname create a new player")
        c.upto("newplayer")
        c.command("newplayer Bo Ray")  # a later write of the account keeps the old password
        d = self.newclient()
        d.connect()
        self.assertEqual(d.login("bob", "new pass"), [SORRY])
        self.assertEqual(d.login("bob", "pw1"), [])

    def test_a_new_account_that_cannot_be_stored(self):
        c = self.newclient()
        c.connect()
        with BrokenFolder(self.world, "accounts"):
            self.assertEqual(c.command("newacc accountcy,pw3"), [FAILED])
        self.assertFalse(self.world.exists("accounts/cy.account"))
        self.assertEqual(c.login("cy", "pw3"), [SORRY])

    def test_a_character_deletion_that_cannot_be_stored(self):
        c = self.signedin()
        with BrokenFolder(self.world, "accounts"):
            self.assertfailed(c.command("delplayer Ann Lee"),
                              "status Ann Lee has been deleted from your account successfully.")
        self.assertTrue(self.world.exists("players/Ann Lee"))
        self.assertEqual(self.listed(), ["Ann Lee"])
        self.assertIn("Ann Lee", c.playerlist(), "still listed in memory too")

    def test_an_account_deletion_that_cannot_be_done(self):
        c = self.signedin()
        with BrokenFolder(self.world, "accounts"):
            self.assertfailed(c.command("setname delete account"), "status Account deleted successfully.")
        self.assertTrue(self.world.exists("accounts/bob.account"))
        self.assertEqual(c.command("setname check message of the day"), ["status Welcome aboard."],
                         "still signed in")

    def test_a_new_character_whose_account_cannot_be_stored(self):
        c = self.signedin()
        c.send("setname create a new player")
        c.upto("newplayer")
        with BrokenFolder(self.world, "accounts"):
            self.assertfailed(c.command("newplayer Bo Ray"),
                              "status New player Bo Ray has been created And linked To your account.")
        self.assertFalse(self.world.exists("players/Bo Ray"), "no character file without its listing")
        self.assertEqual(self.listed(), ["Ann Lee"])
        self.assertNotIn("Bo Ray", c.playerlist())

    def test_a_new_character_whose_file_cannot_be_stored(self):
        c = self.signedin()
        c.send("setname create a new player")
        c.upto("newplayer")
        with BrokenFolder(self.world, "players"):
            got = c.command("newplayer Bo Ray")
        self.assertfailed(got, "status New player Bo Ray has been created And linked To your account.")
        self.assertFalse(any("appears to have been taken" in m for m in got), got)
        self.assertFalse(self.world.exists("players/Bo Ray"))
        self.assertEqual(self.listed(), ["Ann Lee"])
        self.assertNotIn("Bo Ray", c.playerlist())


class PlayerWrites(FailureCase):
    def test_a_disconnect_whose_save_fails(self):
        c = self.world.player("bob", "pw1", "Ann Lee")
        self.clients.append(c)
        c.command("walk7,0,0,1,metal")
        with BrokenFolder(self.world, "players"):
            got = c.command("disconnectacc")
        self.assertEqual(got, [FAILED])
        self.assertIn("Ann Lee", self.logged())
        self.assertNotIn("x 7", self.world.read("players/Ann Lee").split("\r\n"))
        self.assertEqual(c.command("disconnectacc"), ["accountmenu"], "still in the game until it is saved")
        self.assertIn("x 7", self.world.read("players/Ann Lee").split("\r\n"))

    def test_a_shutdown_whose_save_fails_ends_with_a_failure(self):
        c = self.world.player("bob", "pw1", "Ann Lee")
        self.clients.append(c)
        c.command("walk7,0,0,1,metal")
        with BrokenFolder(self.world, "players"):
            process = self.world.process
            process.send_signal(signal.SIGTERM)
            code = process.wait(10)
        self.assertNotEqual(code, 0)
        self.assertIn("Ann Lee", self.logged())

    def test_a_clean_shutdown_ends_with_success(self):
        process = self.world.process
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(10), 0)


if __name__ == "__main__":
    unittest.main()
