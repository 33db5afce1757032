"""The real client under a private Xvfb display against a server this test scripts on
127.0.0.1, for what a real server does not easily do on demand: a 2,000-item list paced a
millisecond apart, and a map on a web server that takes the connection and never answers.

Everything runs in a private network namespace with loopback alone (playrig enters it).
"""

import os
import socket
import threading
import time
import unittest

from playrig import ClientRig, waitfor


class ScriptedServer:
    """A UDP server on 127.0.0.1: "connecting" is answered with "connected" and "dir zephrin";
    `send` sends to the client; everything received is kept in `heard`."""

    def __init__(self):
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.socket.bind(("127.0.0.1", 0))
        self.socket.settimeout(0.1)
        self.port = self.socket.getsockname()[1]
        self.client = None
        self.heard = []
        self.running = True
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        deadline = time.monotonic() + 240
        while self.running and time.monotonic() < deadline:
            try:
                data, client = self.socket.recvfrom(2048)
            except socket.timeout:
                continue
            text = data.decode("latin-1")
            self.heard.append(text)
            if text == "connecting" and self.client is None:
                self.client = client
                self.send("connected", "dir zephrin")

    def send(self, *messages, pace=0.0):
        for m in messages:
            self.socket.sendto(m.encode("latin-1"), self.client)
            if pace:
                time.sleep(pace)

    def close(self):
        self.running = False
        self.thread.join(5)
        self.socket.close()


class ScriptedServerFaults(ClientRig):
    def setUp(self):
        super().setUp()
        self.server = ScriptedServer()
        self.addCleanup(self.server.close)

    def test_a_long_paced_list_arrives_whole_and_a_hung_web_server_costs_seconds(self):
        self.startclient()
        self.connect(self.server.port)

        # 2,000 items a millisecond apart: the client handles one message a frame, so the menu
        # opens some seconds later, with every item in it; the first Up lands on the last one.
        items = [f"addmenuitem item {i}" for i in range(1, 2001)]
        mark = len(self.said())
        self.server.send("clearmenu", *items, "multimenu pick", pace=0.001)
        self.hear("make a selection", mark, wait=90)
        self.key("Up", "item 2000")
        self.key("Return")
        self.assertTrue(waitfor(lambda: "pick item 2000" in self.server.heard), self.server.heard[-5:])

        # A web server that takes the connection and never answers: the map is given up on in
        # seconds, the player hears so, and the client's log says where and why.
        web = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        web.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        web.bind(("127.0.0.1", 80))
        web.listen(4)
        self.addCleanup(web.close)
        mark = len(self.said())
        self.server.send("getship hung bay")
        self.hear("The map of hung bay could not be downloaded.", mark, wait=15)
        self.assertIn("download failed: http://127.0.0.1/zephrin/hung%20bay.ship: no answer: ", self.clientlog())


if __name__ == "__main__":
    unittest.main()
