"""Accounts and login against the real server: the typical road from a new account to a
character in the game, and every item of the account menu."""

import os
import time
import unittest

from zworld import WorldTestCase, STATION

SORRY = "status Sorry, either that account has not been created yet or you have typed in the rong password."
TAKEN = "status That player name appears to have been taken already. Please choose another to continue."
FIXED = ["check message of the day", "delete a player from your account", "change account password",
         "delete account"]
CREATION = ("status The server has detected that you are a new player here on zephrin. In order to finish "
            "creation, please go through the following finishing procedures.")
MOVED = "status The place where you left the game is gone. You have been brought to inderion station."
STARTMAP = [STATION + ".ship"]
TEMPLATE = "x 0\r\ny 0\r\nz 0\r\narea inderion station\r\ncredits 5000\r\nskillpoints 5\r\n"


class WorldCase(WorldTestCase):
    def client(self):
        c = self.newclient()
        c.connect()
        return c

    def signedin(self, user="bob", password="pw1"):
        c = self.client()
        self.assertEqual(c.login(user, password), [])
        return c


class TypicalRequest(WorldCase):
    """Connect, create an account, sign in, create a character, choose its skills, enter."""

    def test_from_new_account_to_the_game_and_back(self):
        w = self.world
        c = self.world.client()
        self.clients.append(c)
        # every "connecting" is answered anew
        self.assertEqual(c.connect(), ["connected", "dir zephrin"])
        self.assertEqual(c.connect(), ["connected", "dir zephrin"])

        self.assertEqual(c.command("newacc accountbob,pw1"), ["status Account created successfully."])
        self.assertEqual(c.command("newacc accountbob,other"),
                         ["status Their is already an account created with this username. Please try "
                          "registering with a different username."])
        stored = w.read("accounts/bob.account")
        self.assertTrue(stored.startswith("password $argon2id$"), stored)
        self.assertNotIn("pw1", stored)

        # a wrong password leaves the connection unbound
        self.assertEqual(c.login("bob", "pw2"), [SORRY])
        self.assertEqual(c.command("playerlist"), [])
        self.assertEqual(c.command("setname create a new player"), [])

        self.assertEqual(c.login("bob", "pw1"), [])
        self.assertEqual(c.playerlist(), ["create a new player"] + FIXED)
        self.assertEqual(c.command("playerlist"), [], "the menu is sent once")

        self.assertEqual(c.command("setname create a new player"), ["newplayer"])
        self.assertEqual(c.command("newplayer Ann Lee"),
                         ["status New player Ann Lee has been created And linked To your account.", "playerlist"])
        self.assertEqual(w.read("players/Ann Lee"), TEMPLATE)
        self.assertIn("player Ann Lee\r\n", w.read("accounts/bob.account"))
        self.assertEqual(c.playerlist(), ["Ann Lee", "create a new player"] + FIXED)

        c.send("setname Ann Lee")
        self.assertEqual(c.upto("skillmenu"),
                         [CREATION, "addskill engineering", "addskill piloting", "addskill weapons", "skillmenu"])
        self.assertEqual(sorted(os.listdir(w.web)), ["Ann Lee", f"{STATION}.ship"])
        self.assertEqual(w.read("web/Ann Lee"), TEMPLATE)
        self.assertEqual(w.read(f"web/{STATION}.ship"), w.read(f"ships/{STATION}.ship"))

        self.assertEqual(c.command("skillinfo piloting"), ["status Flies a ship from the helm."])
        self.assertEqual(c.command("skillinfo cooking"), [])
        self.assertEqual(c.command("selectskill piloting"),
                         ["status Now select your second skill you wish your player to have.",
                          "addskill engineering", "addskill weapons", "skillmenu"])
        self.assertEqual(c.command("selectskill piloting"), [], "the same skill twice in a row")
        self.assertEqual(c.command("selectskill cooking"), [], "a skill not on the list")
        self.assertEqual(c.command("selectskill weapons"),
                         ["status Creation complete. You may now proceed.", "playerload Ann Lee"])
        self.assertEqual(c.command("selectskill engineering"), [], "creation is over")

        # a character created in this connection keeps the account bound
        self.assertEqual(c.command("setname change account password"),
                         ["status Enter new account password.", "edit changepwd"])
        self.assertEqual(c.command("disconnectacc"), ["accountmenu"])
        self.assertEqual(c.command("disconnectacc"), [], "nothing bound any more")
        saved = w.read("players/Ann Lee").split("\r\n")
        self.assertIn("finished 1", saved)
        self.assertIn("skill piloting", saved)
        self.assertIn("skill weapons", saved)

        # the second entry goes straight into the game and unbinds the account
        self.assertEqual(c.login("bob", "pw1"), [])
        c.playerlist()
        self.assertEqual(c.command("setname Ann Lee"), ["playerload Ann Lee"])
        self.assertEqual(c.command("playerlist"), [])
        self.assertEqual(c.command("disconnectacc"), ["accountmenu"])


class Passwords(WorldCase):
    def prepare(self, world):
        world.add_account("old", "secret", ["Old Timer"])
        world.add_account("blank", "")
        world.add_player("Old Timer")

    def test_change_password(self):
        self.client().command("newacc accountbob,pw1")
        c = self.signedin()
        c.playerlist()
        self.assertEqual(c.command("setname change account password"),
                         ["status Enter new account password.", "edit changepwd"])
        self.assertEqual(c.command("changepwd new pass"),
                         ["status Password changed successfully.", "playerlist"])
        self.assertEqual(len(c.playerlist()), 5, "changepwd lets the menu be sent again")
        stored = self.world.read("accounts/bob.account")
        self.assertNotIn("new pass", stored)
        d = self.client()
        self.assertEqual(d.login("bob", "pw1"), [SORRY])
        self.assertEqual(d.login("bob", "new pass"), [])

    def test_clear_password_is_hashed_at_its_first_login(self):
        c = self.client()
        self.assertEqual(c.login("old", "secret"), [])
        stored = self.world.read("accounts/old.account")
        self.assertIn("\r\npassword $argon2id$", stored)
        self.assertNotIn("secret", stored)
        self.assertIn("player Old Timer\r\n", stored)
        self.assertEqual(self.client().login("old", "secret"), [])

    def test_refused_logins(self):
        # (A stored hash holds commas, so over the wire it never even reaches the password
        # field whole; the handler's own refusal of it is a unit test.)
        cases = [
            ("unknown account", "nobody", "secret"),
            ("name that is no file name", "../old", "secret"),
            ("wrong password", "old", "Secret"),
            ("an empty stored password", "blank", ""),
            ("a comma moves the password into the name", "old", "sec,ret"),
        ]
        for why, user, password in cases:
            with self.subTest(why):
                d = self.client()
                self.assertEqual(d.login(user, password), [SORRY])
                self.assertEqual(d.command("playerlist"), [], "still unbound")

    def test_unusable_new_account_names_get_no_answer(self):
        c = self.client()
        for text in ["newacc account../evil,pw", "newacc account,pw", "newacc accountnocomma",
                     "newacc account.hidden,pw"]:
            with self.subTest(text):
                self.assertEqual(c.command(text), [])
        self.assertEqual(sorted(os.listdir(self.world.path("accounts"))), ["blank.account", "old.account"])
        self.assertFalse(self.world.exists("evil.account"))


class AccountMenu(WorldCase):
    def prepare(self, world):
        world.add_account("bob", "pw1", ["Ann Lee", "Bo Ray"])
        world.add_account("full", "pw", [f"Char {i}" for i in range(10)])
        world.add_player("Ann Lee")
        world.add_player("Bo Ray")
        world.add_player("Stranger One")
        world.write("motd.txt", "Welcome aboard.\r\nMind the airlocks.\r\n")

    def test_message_of_the_day(self):
        c = self.signedin()
        c.playerlist()
        self.assertEqual(c.command("setname check message of the day"),
                         ["status Welcome aboard.", "status Mind the airlocks."])
        os.remove(self.world.path("motd.txt"))
        self.assertEqual(c.command("setname check message of the day"),
                         ["status There is no message of the day."], "said: the menu waits for an answer")

    def test_delete_a_character(self):
        c = self.signedin()
        self.assertEqual(c.playerlist(), ["Ann Lee", "Bo Ray", "create a new player"] + FIXED)
        self.assertEqual(c.command("setname delete a player from your account"),
                         ["addmenuitem Ann Lee", "addmenuitem Bo Ray",
                          "status Select a player to delete from your account.", "multimenu delplayer"])
        self.assertEqual(c.command("delplayer Ann Lee"),
                         ["status Ann Lee has been deleted from your account successfully.", "playerlist"])
        self.assertFalse(self.world.exists("players/Ann Lee"))
        self.assertNotIn("Ann Lee", self.world.read("accounts/bob.account"))
        self.assertEqual(c.playerlist(), ["Bo Ray", "create a new player"] + FIXED)
        # a name that is not on the account deletes no file, with the same answer
        self.assertEqual(c.command("delplayer Stranger One"),
                         ["status Stranger One has been deleted from your account successfully.", "playerlist"])
        self.assertTrue(self.world.exists("players/Stranger One"))

    def test_delete_the_account(self):
        c = self.signedin()
        c.playerlist()
        self.assertEqual(c.command("setname delete account"),
                         ["status Account deleted successfully.", "accountmenu"])
        self.assertFalse(self.world.exists("accounts/bob.account"))
        self.assertTrue(self.world.exists("players/Ann Lee"), "the characters' files stay")
        self.assertEqual(c.command("playerlist"), [], "unbound")
        self.assertEqual(c.login("bob", "pw1"), [SORRY])

    def test_ten_characters_get_no_offer_to_create_one(self):
        c = self.signedin("full", "pw")
        self.assertEqual(c.playerlist(), [f"Char {i}" for i in range(10)] + FIXED)
        self.assertEqual(c.command("setname create a new player"), [], "not offered, not honoured")
        c.command("delplayer Char 3")
        self.assertEqual(c.playerlist(), [f"Char {i}" for i in range(10) if i != 3] + FIXED,
                         "the emptied entry still counts until the next sign-in")
        d = self.signedin("full", "pw")
        self.assertEqual(d.playerlist(), [f"Char {i}" for i in range(10) if i != 3] + ["create a new player"] + FIXED)

    def test_refused_character_names(self):
        c = self.signedin()
        cases = ["Bo Ray", "Stranger One", "Moon.ship", ".hidden", "a/b", "..", "x\\y", "delete account",
                 "newplayer again", ""]
        for name in cases:
            with self.subTest(name):
                self.assertEqual(c.command(f"newplayer {name}"), [TAKEN, "playerlist"])
        self.assertEqual(sorted(os.listdir(self.world.path("players"))), ["Ann Lee", "Bo Ray", "Stranger One"])
        self.assertEqual(sorted(os.listdir(self.world.web)), [])

    def test_two_connections_on_one_account(self):
        c = self.signedin()
        d = self.signedin()
        self.assertEqual(c.playerlist(), d.playerlist())
        self.assertEqual(d.command("setname check message of the day"),
                         ["status Welcome aboard.", "status Mind the airlocks."])
        self.assertEqual(c.command("disconnectacc"), ["accountmenu"])
        self.assertEqual(d.command("setname check message of the day"),
                         ["status Welcome aboard.", "status Mind the airlocks."])


class StoredNames(WorldCase):
    """Names read from stored files become paths only when they are plain."""

    def prepare(self, world):
        world.add_account("bob", "pw1", ["../escape", "Far Away", "Lost Soul"])
        world.add_player("Far Away", area="../../etc/passwd")
        world.write("escape", crlf_lines(["finished 1"]))

    def test_a_character_name_that_is_a_path_loads_nothing(self):
        c = self.signedin()
        c.playerlist()
        self.assertEqual(c.command("setname ../escape"), [])
        self.assertEqual(os.listdir(self.world.web), [])

    def test_an_area_that_is_a_path_publishes_no_map(self):
        c = self.signedin()
        c.playerlist()
        self.assertEqual(c.command("setname Far Away"), [MOVED, "playerload Far Away"])
        self.assertEqual(sorted(os.listdir(self.world.web)), sorted(["Far Away"] + STARTMAP))
        self.assertIn("area inderion station", self.world.read("web/Far Away"))

    def test_a_missing_player_file_gives_a_new_character(self):
        c = self.signedin()
        c.playerlist()
        c.send("setname Lost Soul")
        self.assertEqual(c.upto("skillmenu")[:2], [MOVED, CREATION])
        self.assertIn("area inderion station", self.world.read("players/Lost Soul"), "saved where it now stands")
        self.assertEqual(sorted(os.listdir(self.world.web)), sorted(["Lost Soul"] + STARTMAP))


def crlf_lines(lines):
    return "".join(line + "\r\n" for line in lines)


class Entry(WorldCase):
    def prepare(self, world):
        world.add_account("bob", "pw1", ["Low", "High", "Twice"])
        world.add_player("Low", extra=["health 120", "maxhealth 300"])
        world.add_player("High", extra=["health 450", "maxhealth 600"])
        world.add_player("Twice")

    def saved(self, name):
        return self.world.read(f"players/{name}").split("\r\n")

    def test_health_on_entry(self):
        cases = [("Low", "health 500", "maxhealth 500"), ("High", "health 450", "maxhealth 600")]
        for name, health, maxhealth in cases:
            with self.subTest(name):
                c = self.signedin()
                c.playerlist()
                self.assertEqual(c.command(f"setname {name}"), [f"playerload {name}"])
                self.assertEqual(c.command("disconnectacc"), ["accountmenu"])
                self.assertIn(health, self.saved(name))
                self.assertIn(maxhealth, self.saved(name))

    def test_a_second_entry_takes_the_character_over(self):
        first = self.world.player("bob", "pw1", "Twice")
        first.command("walk7,0,0,step,metal")
        second = self.world.player("bob", "pw1", "Twice")
        self.clients += [first, second]
        self.assertIn("x 7", self.saved("Twice"), "the older record was saved")
        self.assertEqual(first.command("who"), [], "the older connection is out of the game")
        self.assertEqual(first.command("disconnectacc"), [])
        # A record without a rank is given "civilion" by the supervisor's next pass, which
        # may come after the first "who" on a busy machine: ask again, a bounded few times.
        listed = ["status The following players are currently online.",
                  "status civilion Twice located at inderion station"]
        deadline = time.monotonic() + 3.0
        while (got := second.command("who")) != listed and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertEqual(got, listed)


if __name__ == "__main__":
    unittest.main()
