"""Writes that fail, against the real server: a command that writes answers with its success
text only after the write succeeded; otherwise it changes nothing and says the server could not
save, and the server logs the failed write on standard error.

The tests run as root, for whom file modes stop nothing: a folder of the world is made to fail
by putting a plain file in its place (nothing can be created, renamed or removed inside it), and
put back afterwards to look at what is stored. Where a folder must stay readable, it is made
read-only in a way that holds for root too (ReadOnlyFolder)."""

import os
import signal
import subprocess
import unittest

from zworld import BrokenFolder, WorldTestCase

FAILED = "status The server could not save that. Please try again later."
SORRY = "status Sorry, either that account has not been created yet or you have typed in the rong password."


class ReadOnlyFolder:
    """While open, world folder `name` can be read but nothing in it can be made, renamed or
    removed. An ordinary user gets that from the folder's mode; root ignores modes, so for root
    the folder is made immutable (chattr +i). Where neither holds (a file system without the
    attribute, a root without the capability), a plain file takes the folder's place as in
    BrokenFolder, and then nothing in it can be read either. `how` says which was used."""

    def __init__(self, world, name):
        self.path = world.path(name)
        self.broken = BrokenFolder(world, name)
        self.how = None

    def __enter__(self):
        if os.geteuid() != 0:
            os.chmod(self.path, 0o555)
            self.how = "mode"
        elif subprocess.run(["chattr", "+i", self.path], capture_output=True).returncode == 0:
            self.how = "immutable"
        if self.how and self.writable():
            self.undo()
        if not self.how:
            self.broken.__enter__()
            self.how = "replaced"
        return self

    def writable(self):
        probe = os.path.join(self.path, ".probe")
        try:
            with open(probe, "x"):
                pass
        except OSError:
            return False
        os.remove(probe)
        return True

    def undo(self):
        if self.how == "mode":
            os.chmod(self.path, 0o755)
        elif self.how == "immutable":
            subprocess.run(["chattr", "-i", self.path], check=True)
        elif self.how == "replaced":
            self.broken.__exit__(None, None, None)
        self.how = None

    def __exit__(self, *exc):
        self.undo()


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
    def quit_unwritten(self):
        """Ann Lee walks, then quits while the players folder is read-only: the quit ends all
        the same, told that the save failed, and the character cannot be entered again from its
        older file meanwhile. Returns the client, at its account menu."""
        c = self.world.player("bob", "pw1", "Ann Lee")
        self.clients.append(c)
        c.command("walk7,0,0,1,metal")
        before = self.world.read("players/Ann Lee")
        with ReadOnlyFolder(self.world, "players") as folder:
            self.assertEqual(c.command("disconnectacc"), [FAILED, "accountmenu"], folder.how)
            self.assertEqual(c.login("bob", "pw1"), [])
            c.playerlist()
            self.assertEqual(c.command("setname Ann Lee"), [FAILED, "playerlist"], folder.how)
            c.playerlist()
        self.assertIn("could not save players/Ann Lee", self.logged())
        self.assertEqual(self.world.read("players/Ann Lee"), before)
        return c

    def stored(self):
        return self.world.read("players/Ann Lee").split("\r\n")

    def test_a_quit_whose_save_fails_is_written_by_the_shutdown(self):
        self.quit_unwritten()
        process = self.world.process
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(10), 0)
        self.assertIn("x 7", self.stored())

    def test_a_quit_whose_save_fails_is_written_before_the_character_enters_again(self):
        c = self.quit_unwritten()
        c.enter("Ann Lee")
        self.assertIn("x 7", self.stored())
        self.assertEqual(c.command("disconnectacc"), ["accountmenu"])
        process = self.world.process
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(10), 0)

    def test_a_quit_whose_save_fails_fails_the_shutdown_that_cannot_write_it(self):
        self.quit_unwritten()
        with ReadOnlyFolder(self.world, "players"):
            process = self.world.process
            process.send_signal(signal.SIGTERM)
            code = process.wait(10)
        self.assertNotEqual(code, 0)
        self.assertEqual(self.logged().count("could not save players/Ann Lee"), 3,
                         "the quit, the entry and the shutdown each tried")
        self.assertNotIn("x 7", self.stored())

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
