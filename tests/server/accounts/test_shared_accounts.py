"""Several sign-ins to one account (two windows, a reconnect) against the real server: every
change works on the account as stored now, a character belongs to the account whose file lists
it now, and a deleted account or character stays deleted for every connection."""

import unittest

from zworld import WorldTestCase

CREATED = "status New player {} has been created And linked To your account."
DELETED = "status {} has been deleted from your account successfully."
SORRY = "status Sorry, either that account has not been created yet or you have typed in the rong password."


def listed(world, account):
    """The character names the account file holds now (None when there is no file)."""
    name = f"accounts/{account}.account"
    if not world.exists(name):
        return None
    return [line[len("player "):] for line in world.read(name).split("\r\n") if line.startswith("player ")]


class SharedCase(WorldTestCase):
    def signedin(self, user="bob", password="pw1"):
        c = self.newclient()
        c.connect()
        self.assertEqual(c.login(user, password), [])
        c.menu = c.playerlist()
        return c

    def create(self, c, name):
        c.send("setname create a new player")
        c.upto("newplayer")
        return c.command(f"newplayer {name}")


class TwoSignIns(SharedCase):
    def prepare(self, world):
        world.add_account("bob", "pw1", ["Ann Lee"])
        world.add_player("Ann Lee")

    def test_a_password_change_keeps_the_other_sign_ins_character(self):
        x, y = self.signedin(), self.signedin()
        self.assertEqual(self.create(y, "Yan Kee")[0], CREATED.format("Yan Kee"))
        self.assertEqual(x.command("changepwd new pass")[0], "status Password changed successfully.")
        self.assertEqual(listed(self.world, "bob"), ["Ann Lee", "Yan Kee"])
        self.assertIn("Yan Kee", x.playerlist(), "the changed record lists what the file lists")
        d = self.newclient()
        d.connect()
        self.assertEqual(d.login("bob", "new pass"), [])
        self.assertIn("Yan Kee", d.playerlist())

    def test_a_changed_password_stays_changed_whatever_the_other_sign_in_does(self):
        changes = {
            "creates a character": lambda y: self.assertEqual(self.create(y, "Yan Kee")[0],
                                                              CREATED.format("Yan Kee")),
            "deletes a character": lambda y: self.assertEqual(y.command("delplayer Ann Lee")[0],
                                                              DELETED.format("Ann Lee")),
        }
        password = "pw1"
        for n, (what, change) in enumerate(changes.items()):
            with self.subTest(what):
                x, y = self.signedin(password=password), self.signedin(password=password)
                new = f"new pass {n}"
                self.assertEqual(x.command(f"changepwd {new}")[0], "status Password changed successfully.")
                change(y)
                late = self.newclient()
                late.connect()
                self.assertEqual(late.login("bob", password), [SORRY], "the old password is gone")
                self.assertEqual(late.login("bob", new), [])
                password = new

    def test_both_sign_ins_create_a_character(self):
        x, y = self.signedin(), self.signedin()
        self.assertEqual(self.create(x, "Xen Oh")[0], CREATED.format("Xen Oh"))
        self.assertEqual(self.create(y, "Yan Kee")[0], CREATED.format("Yan Kee"))
        self.assertEqual(listed(self.world, "bob"), ["Ann Lee", "Xen Oh", "Yan Kee"])

    def test_a_deleted_account_stays_deleted(self):
        x, y = self.signedin(), self.signedin()
        self.assertEqual(x.command("setname delete account"), ["status Account deleted successfully.", "accountmenu"])
        self.assertEqual(y.barrier(), ["status Account deleted successfully.", "accountmenu"],
                         "the other sign-in is told and unbound")
        self.assertEqual(y.command("newplayer Yan Kee"), [])
        self.assertEqual(y.command("changepwd other"), [])
        self.assertFalse(self.world.exists("accounts/bob.account"))
        self.assertFalse(self.world.exists("players/Yan Kee"))
        self.assertEqual(y.login("bob", "pw1"), [SORRY])


class StaleCharacter(SharedCase):
    """M1 creates "Bob Ray" and deletes it; M2 signed in between; then someone else takes the name."""

    def prepare(self, world):
        world.add_account("bob", "pw1")
        world.add_account("eve", "pw2")

    def stale(self):
        m1 = self.signedin()
        self.create(m1, "Bob Ray")
        m2 = self.signedin()
        self.assertIn("Bob Ray", m2.menu)
        m1.playerlist()
        self.assertEqual(m1.command("delplayer Bob Ray")[0], DELETED.format("Bob Ray"))
        other = self.signedin("eve", "pw2")
        self.assertEqual(self.create(other, "Bob Ray")[0], CREATED.format("Bob Ray"))
        self.world.add_player("Bob Ray", x=42)  # eve's character has played: a file of its own
        return m2

    def test_the_stale_list_does_not_enter_another_accounts_character(self):
        m2 = self.stale()
        got = m2.command("setname Bob Ray")
        self.assertNotIn("playerload Bob Ray", got)
        self.assertEqual(m2.command("who"), [], "not in the game")
        self.assertNotIn("Bob Ray", m2.playerlist())

    def test_a_password_change_does_not_list_it_again(self):
        m2 = self.stale()
        self.assertEqual(m2.command("changepwd other")[0], "status Password changed successfully.")
        self.assertEqual(listed(self.world, "bob"), [])
        self.assertNotIn("Bob Ray", m2.playerlist())

    def test_the_stale_list_does_not_delete_another_accounts_character(self):
        m2 = self.stale()
        m2.command("delplayer Bob Ray")
        self.assertIn("x 42", self.world.read("players/Bob Ray").split("\r\n"))
        self.assertEqual(listed(self.world, "eve"), ["Bob Ray"])


class DeletedWhilePlaying(SharedCase):
    def prepare(self, world):
        world.add_account("bob", "pw1", ["Dan Ko"])
        world.add_account("eve", "pw2")
        world.add_player("Dan Ko")

    def test_the_player_is_told_and_never_saves_it_again(self):
        d1 = self.world.player("bob", "pw1", "Dan Ko")
        self.clients.append(d1)
        d1.command("walk7,0,0,1,metal")
        d2 = self.signedin()
        self.assertEqual(d2.command("delplayer Dan Ko")[0], DELETED.format("Dan Ko"))
        told = d1.barrier()
        self.assertIn("playerlist", told, "sent back to its account menu")
        self.assertEqual(d1.command("who"), [], "out of the game")
        self.assertFalse(self.world.exists("players/Dan Ko"))
        other = self.signedin("eve", "pw2")
        self.assertEqual(self.create(other, "Dan Ko")[0], CREATED.format("Dan Ko"))
        d1.command("disconnectacc")
        self.assertNotIn("x 7", self.world.read("players/Dan Ko").split("\r\n"))
        self.assertEqual(listed(self.world, "bob"), [])


if __name__ == "__main__":
    unittest.main()
