"""What the server sends on to others, and the texts it sends at all, against the real server:
no message goes out longer than 999 characters, relayed fields are rebuilt from what was read
(numbers as numbers, no line breaks, no path for a floor type), and a deleted character leaves
the web folder with its file."""

import os
import unittest

from zworld import WorldTestCase, SKILLS, crlf

LONGEST = 999
LONGTEXT = "".join(chr(ord("a") + i % 26) for i in range(1500))


class Relays(WorldTestCase):
    """Ann and Bo on deck 0 of the station."""

    def prepare(self, world):
        world.add_account("crew", "pw", ["Ann", "Bo"])
        world.add_player("Ann", x=1)
        world.add_player("Bo", x=2)
        world.write("motd.txt", crlf(["Short line.", LONGTEXT]))
        skills = []
        for name, desc in SKILLS + [("lore", LONGTEXT)]:
            skills += ["skill", f"skillname {name}", f"skilldesc {desc}"]
        world.write("skills.lst", crlf(skills))

    def setUp(self):
        super().setUp()
        self.ann = self.world.player("crew", "pw", "Ann")
        self.bo = self.world.player("crew", "pw", "Bo")
        self.clients += [self.ann, self.bo]

    def relayed(self, text):
        """What Bo hears when Ann sends `text`."""
        self.ann.send(text)
        self.ann.barrier()
        return self.bo.barrier()

    def test_no_message_is_longer_than_the_protocol_allows(self):
        full = LONGTEXT[:LONGEST - len("chat ")]  # the longest message a client can send
        cases = [("chat", f"chat {full}", "chat Incoming message from Ann: "),
                 ("pa", f"pa {full}", "pa Incoming message over pa from Ann: ")]
        for why, text, prefix in cases:
            with self.subTest(why):
                got = self.relayed(text)
                self.assertEqual(len(got), 1, got)
                self.assertLessEqual(len(got[0]), LONGEST)
                self.assertTrue(got[0].startswith(prefix), got[0][:60])
                self.assertTrue(full.startswith(got[0][len(prefix):]))

    def test_long_stored_texts_are_cut(self):
        c = self.newclient()
        c.connect()
        self.assertEqual(c.login("crew", "pw"), [])
        c.playerlist()
        motd = c.command("setname check message of the day")
        self.assertEqual(motd[0], "status Short line.")
        self.assertEqual(len(motd), 2)
        self.assertEqual(len(motd[1]), LONGEST)
        self.assertEqual(motd[1], ("status " + LONGTEXT)[:LONGEST])
        c.send("setname create a new player")
        c.upto("newplayer")
        c.command("newplayer Cy")
        c.playerlist()
        c.send("setname Cy")
        c.upto("skillmenu")
        desc = c.command("skillinfo lore")
        self.assertEqual(desc, [("status " + LONGTEXT)[:LONGEST]])

    def test_relayed_fields_are_rebuilt(self):
        cases = [("a floor type that is a path", "walk-5,abc,0,1,../../x", ["walk-5,0,0,1,"]),
                 ("a step that is a number", "walk1,2,0,007,metal", ["walk1,2,0,7,metal"]),
                 ("a door index with a line after it", "dooropen 4\r\nstatus fake", ["dooropen 4"]),
                 ("a door index that is no number", "doorclose x\r\nstatus fake", ["doorclose 0"]),
                 ("a chat line with a line after it", "chat hi\r\nstatus fake", ["chat Incoming message from Ann: hi"]),
                 ("a pa line with a line after it", "pa hi\nstatus fake", ["pa Incoming message over pa from Ann: hi"])]
        for why, text, heard in cases:
            with self.subTest(why):
                self.assertEqual(self.relayed(text), heard)

    def test_no_relay_carries_a_line_break(self):
        for text in ["walk1,2,0,1,metal\r\nstatus fake", "walk1,2,0,1\r\nx,metal", "pmBo_hi\r\nstatus fake",
                     "chat \r\n", "dooropen \n3"]:
            with self.subTest(text):
                for message in self.relayed(text):
                    self.assertNotIn("\r", message)
                    self.assertNotIn("\n", message)


class WebCopies(WorldTestCase):
    def prepare(self, world):
        world.add_account("bob", "pw1", ["Ann Lee", "Bo Ray"])
        world.add_account("eve", "pw2", ["Eve Kay"])
        world.add_player("Ann Lee")
        world.add_player("Bo Ray")
        world.add_player("Eve Kay")

    def published(self, account, password, name):
        c = self.world.player(account, password, name)
        self.clients.append(c)
        self.assertEqual(c.command("disconnectacc"), ["accountmenu"])
        self.assertTrue(os.path.exists(os.path.join(self.world.web, name)))
        return c

    def test_a_deleted_character_leaves_the_web_folder(self):
        c = self.published("bob", "pw1", "Ann Lee")
        self.assertEqual(c.login("bob", "pw1"), [])
        c.playerlist()
        c.command("delplayer Ann Lee")
        self.assertFalse(self.world.exists("players/Ann Lee"))
        self.assertFalse(os.path.exists(os.path.join(self.world.web, "Ann Lee")))

    def test_a_deleted_accounts_characters_leave_the_web_folder(self):
        self.published("bob", "pw1", "Ann Lee")
        self.published("bob", "pw1", "Bo Ray")
        self.published("eve", "pw2", "Eve Kay")
        c = self.newclient()
        c.connect()
        self.assertEqual(c.login("bob", "pw1"), [])
        c.playerlist()
        self.assertEqual(c.command("setname delete account"), ["status Account deleted successfully.", "accountmenu"])
        self.assertFalse(os.path.exists(os.path.join(self.world.web, "Ann Lee")))
        self.assertFalse(os.path.exists(os.path.join(self.world.web, "Bo Ray")))
        self.assertTrue(os.path.exists(os.path.join(self.world.web, "Eve Kay")), "another account's stays")


if __name__ == "__main__":
    unittest.main()
