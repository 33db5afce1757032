"""Chat, presence and surroundings between several clients of the real server: the audiences
of each message (everybody, the same place, the same deck, the sender or not)."""

import unittest

from zworld import WorldTestCase, STATION

ONLINE = "status The following players are currently online."
MOVED = "status The place where you left the game is gone. You have been brought to inderion station."


class Crew(WorldTestCase):
    """Ann and Bo on deck 0 of the station, Cy on deck 1, Eve on a ship of her own."""

    def prepare(self, w):
        w.add_account("crew", "pw", ["Ann", "Bo", "Cy", "Eve", "Dee", "Nobody"])
        w.add_player("Ann", x=1, rank="captain")
        w.add_player("Bo", x=2, rank="ensign")
        w.add_player("Cy", z=1, rank="cadet")
        w.add_player("Eve", area="skiff", rank="pilot")
        w.add_player("Dee", finished=0)
        w.add_ship(STATION, ["", "hull 1000", "maxhull 1000",
                             "console", "consolename helm", "consolex 3", "consoley 4", "consolez 0", "endconsole",
                             "console", "consolename lift", "consolex 1", "consoley 1", "consolez 1", "endconsole",
                             "airlock", "airlockx 9", "airlocky 0", "airlockz 0", "endairlock",
                             "system", "systemname engines", "systemx 5", "systemy 6", "systemz 0",
                             "systemmaxx 5", "endsystem",
                             "maxcargospace 5", "cargo", "cargoname iron", "cargox 7", "cargoy 8", "cargoz 0", "cargoamount 12",
                             "endcargo"])
        w.add_ship("skiff", ["", "hull 50", "maxhull 50", "shipx 1.5", "shipy 2", "shipz 0",
                             f"curship {STATION}"])
        w.add_ship("drifter", ["", "hull 10", "maxhull 10"])  # in open space, docked nowhere

    def setUp(self):
        super().setUp()
        self.everyone = self.clients  # closed after the test
        self.ann = self.newplayer("crew", "pw", "Ann")
        self.bo = self.newplayer("crew", "pw", "Bo")
        self.cy = self.newplayer("crew", "pw", "Cy")
        self.eve = self.newplayer("crew", "pw", "Eve")

    def heard(self, first=None):
        """What each client got since its last barrier, after the commands sent so far. The
        sender's own barrier comes first: once it is answered, its command has been handled."""
        names = dict(zip(["Ann", "Bo", "Cy", "Eve"], self.everyone))
        got = {}
        for name, c in sorted(names.items(), key=lambda item: item[1] is not first):
            got[name] = c.barrier()
        return {name: got[name] for name in names}

    def after(self, sender, text):
        sender.send(text)
        return self.heard(sender)

    def test_audiences(self):
        cases = [
            ("walk to the same deck, sender left out", self.ann, "walk4,5,0,step2,metal",
             {"Bo": ["walk4,5,0,step2,metal"]}),
            ("walk with words for numbers", self.ann, "walkx,y,0,s,f", {"Bo": ["walk0,0,0,s,f"]}),
            ("door relay to the same deck, sender included", self.bo, "dooropen 3",
             {"Ann": ["dooropen 3"], "Bo": ["dooropen 3"]}),
            ("door closing on the other deck", self.cy, "doorclose 12", {"Cy": ["doorclose 12"]}),
            ("public address to the same place", self.cy, "pa all hands",
             {n: ["pa Incoming message over pa from Cy: all hands"] for n in ["Ann", "Bo", "Cy"]}),
            ("chat to everybody", self.eve, "chat hello all",
             {n: ["chat Incoming message from Eve: hello all"] for n in ["Ann", "Bo", "Cy", "Eve"]}),
            ("chat alone", self.bo, "chat", {n: ["chat Incoming message from Bo: "] for n in ["Ann", "Bo", "Cy", "Eve"]}),
        ]
        for why, sender, text, expected in cases:
            with self.subTest(why):
                got = self.after(sender, text)
                self.assertEqual(got, {n: expected.get(n, []) for n in got})

    def test_walk_moves_to_another_deck(self):
        got = self.after(self.ann, "walk3,3,1,step,carpet")
        self.assertEqual(got, {"Ann": [], "Bo": [], "Cy": ["walk3,3,1,step,carpet"], "Eve": []})
        got = self.after(self.cy, "dooropen 2")
        self.assertEqual(got["Ann"], ["dooropen 2"], "Ann is on deck 1 now")
        self.assertEqual(got["Bo"], [])

    def test_chat_switch(self):
        self.assertEqual(self.bo.command("optionsmenu"),
                         ["clearmenu", "addmenuitem toggle chat channel", "status Select an option.",
                          "multimenu options"])
        self.assertEqual(self.bo.command("options toggle chat channel"), ["status Chat channel has been disabled."])
        self.assertEqual(self.bo.command("options something else"), [])
        got = self.after(self.bo, "chat can you hear me")
        self.assertEqual(got["Bo"], [], "the sender's own channel is off")
        self.assertEqual(got["Ann"], ["chat Incoming message from Bo: can you hear me"])
        got = self.after(self.ann, "chat yes")
        self.assertEqual(got["Bo"], [])
        self.assertEqual(self.bo.command("options toggle chat channel"), ["status Chat channel has been enabled."])
        self.assertEqual(self.after(self.ann, "chat again")["Bo"], ["chat Incoming message from Ann: again"])

    def test_private_messages(self):
        got = self.after(self.ann, "pmBo_meet me at the helm")
        self.assertEqual(got["Ann"], ["status You pm Bo with: meet me at the helm", "pm"])
        self.assertEqual(got["Bo"], ["status Ann pms you with: meet me at the helm", "pm"])
        self.assertEqual(got["Cy"], [])
        # the text runs from the last "_": the rest names nobody
        got = self.after(self.ann, "pmBo_deck_3")
        self.assertEqual(got["Ann"], ["status invalid player."])
        self.assertEqual(got["Bo"], [])
        got = self.after(self.ann, "pmAnn_note")
        self.assertEqual(got["Ann"], ["status You pm Ann with: note", "pm", "status Ann pms you with: note", "pm"])
        # a private message reaches a target whose chat channel is off
        self.bo.command("options toggle chat channel")
        self.assertEqual(self.after(self.cy, "pmBo_psst")["Bo"], ["status Cy pms you with: psst", "pm"])
        self.assertEqual(self.ann.command("pmNobody_hi"), ["status invalid player."])
        self.assertEqual(self.ann.command("pmno underscore"), [])

    def test_who_and_copy_list(self):
        dee = self.world.client()
        self.everyone.append(dee)
        dee.connect()
        dee.login("crew", "pw")
        dee.playerlist()
        dee.send("setname Dee")
        dee.upto("skillmenu")
        who = [ONLINE, "status captain Ann located at inderion station", "status ensign Bo located at inderion station",
               "status cadet Cy located at inderion station", "status pilot Eve located at skiff"]
        self.assertEqual(self.bo.command("who"), who, "Dee, still in creation, is not listed")
        copies = ["addcopy Ann", "addcopy Bo", "addcopy Cy", "addcopy Eve", "addcopy Dee", "copymenu"]
        self.assertEqual(self.bo.command("copyplayer"), copies)
        self.assertEqual(self.bo.command("copyplayer who"), copies + who)
        self.eve.command("disconnectacc")
        self.assertEqual(self.bo.command("who"), who[:-1])

    def test_public_address_prompt(self):
        self.assertEqual(self.ann.command("shippa"), ["shippa"])
        self.assertEqual(self.eve.command("shippa"), ["shippa"])
        self.world.add_player("Fay", area="open space")
        self.world.write("planets/open space.ship", "")  # a map of its own, and no ship of that name
        self.world.write("accounts/fay.account", "password pw\r\nplayer Fay\r\n")
        fay = self.world.player("fay", "pw", "Fay")
        self.everyone.append(fay)
        self.assertEqual(fay.command("shippa"), ["status You must be on a spacecraft in order to use the pa."])

    def test_object_viewer(self):
        self.assertEqual(self.ann.command("viewmenu"),
                         ["addview skiff is located at 1, 2, 0",  # a stored 1.5 reads back whole
                          "addview helm is located at 3, 4, 0",
                          "addview engines located at 5, 6, 0", "addview airlock located at 9, 0, 0",
                          "addview iron located at 7, 8, 0, with amount of 12", "viewmenu"])
        self.assertEqual(self.cy.command("viewmenu"), ["addview lift is located at 1, 1, 1", "viewmenu"])
        self.assertEqual(self.eve.command("viewmenu"), ["viewmenu"], "nothing on the skiff's deck")
        # a character without a file stands nowhere, and is brought to where new characters start
        nobody = self.world.client()
        self.everyone.append(nobody)
        nobody.connect()
        nobody.login("crew", "pw")
        nobody.send("setname Nobody")
        self.assertEqual(nobody.upto("skillmenu")[0], MOVED)
        self.assertEqual(nobody.command("viewmenu"), self.ann.command("viewmenu"))

    def test_an_account_alone_reaches_no_player_command(self):
        c = self.world.client()
        self.everyone.append(c)
        c.connect()
        c.login("crew", "pw")
        for text in ["who", "chat hi", "walk1,1,0,a,b", "viewmenu", "pmAnn_hi"]:
            with self.subTest(text):
                self.assertEqual(c.command(text), [])
        self.assertEqual(self.ann.barrier(), [])


if __name__ == "__main__":
    unittest.main()
