"""The real client and the real server when what the client waits for does not come: a server
gone while the player is at the character menu, a web server gone when a character enters
the game, and one that takes the connection and answers a byte at a time.

Everything runs in a private network namespace with loopback alone (playrig enters it), nginx
and the server too.
"""

import socket
import threading
import unittest

from playrig import LOST, TITLE, PlayRig, waitfor

NOFILE = "The player file of dara velo could not be downloaded."
HELD = "The player file of dara velo has not been downloaded yet."


class DrippingWeb:
    """A web server on 127.0.0.1:80 that takes every connection and answers a byte at a time,
    ten a second, of a file far longer: a download from it runs until its whole time limit."""

    HEAD = b"HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n"

    def __init__(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 80))
        self.listener.listen(8)
        self.listener.settimeout(0.1)
        self.open = []  # the connections the client still holds
        self.lock = threading.Lock()
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while not self.stopping.is_set():
            try:
                connection, _ = self.listener.accept()
                connection.setblocking(False)
                connection.send(self.HEAD)
                with self.lock:
                    self.open.append(connection)
            except (socket.timeout, OSError):
                pass
            with self.lock:
                self.forgetclosed()
                for connection in self.open:
                    try:
                        connection.send(b"a")
                    except OSError:
                        pass

    def forgetclosed(self):
        def alive(connection):
            try:
                while connection.recv(4096):  # the request, read and let go
                    pass
                return False  # the end of the client's side
            except BlockingIOError:
                return True
            except OSError:
                return False
        for connection in [c for c in self.open if not alive(c)]:
            self.open.remove(connection)
            connection.close()

    def held(self):
        """How many connections the client holds open now."""
        with self.lock:
            self.forgetclosed()
            return len(self.open)

    def close(self):
        self.stopping.set()
        self.thread.join(5)
        with self.lock:
            for connection in self.open:
                connection.close()
        self.listener.close()


class Waits(PlayRig):
    def prepare(self, world):
        super().prepare(world)
        world.add_player("dara velo", finished=1, x=45, y=0, z=0)
        world.write("accounts/dara.account", "password tansy\r\nplayer dara velo\r\n")
        world.add_player("lio tam", finished=1, x=40, y=0, z=0)
        world.write("accounts/lio.account", "password fern\r\nplayer lio tam\r\n")

    def test_a_server_gone_at_the_character_menu_is_given_up_in_seconds(self):
        self.startclient()
        self.connect()
        self.login("dara", "tansy")
        self.world.process.kill()  # no word to anybody
        self.world.process.wait(5)
        mark = self.key("Escape")
        self.hear(LOST, mark, wait=20)
        self.hear(TITLE, mark)
        # The title menu works: the connect prompt opens.
        self.key("Down", "connect to server")

    def test_a_web_server_gone_at_entry_holds_the_player_until_it_is_back(self):
        # Another player on the same deck hears every step the server takes from the client.
        watcher = self.newplayer("lio", "fern", "lio tam")
        self.startclient()
        self.connect()
        self.login("dara", "tansy")
        self.stopnginx()
        mark = self.key("Return", NOFILE)

        # Walking says once why it does nothing, and no step reaches the server.
        for _ in range(2):
            self.walk(1.5)
        self.hear(HELD, mark)
        self.assertEqual(self.said()[mark:].count(HELD), 1, self.said()[mark:])
        self.assertEqual([m for m in watcher.barrier() if m.startswith("walk")], [])
        self.key("c", "Location: 0, 0, 0")  # no player file: no place known

        # The web server back: the files are fetched again within seconds and the game goes on
        # from the place the server kept.
        self.startnginx()
        self.assertTrue(waitfor(lambda: "inderion%20station.ship" in self.accesses(), 30.0), self.accesses())
        self.key("c", "Location: 45, 0, 0")
        self.walk(1.0)
        steps = watcher.until(lambda m: m.startswith("walk"), 10.0)
        self.assertTrue(steps[-1].startswith("walk46,0,0,"), steps[-1])

    def test_a_web_server_that_holds_the_connection_holds_no_key(self):
        self.startclient()
        self.connect()
        self.login("dara", "tansy")
        self.stopnginx()
        self.key("Return", NOFILE)
        web = DrippingWeb()
        self.addCleanup(web.close)
        # The client asks again within seconds; the try stays on its way for many more.
        self.assertTrue(waitfor(lambda: web.held() > 0, 20.0), "the client never asked again")
        # The keys are answered while the try still holds its connection.
        self.key("c", "Location: 0, 0, 0")
        self.assertGreater(web.held(), 0, "the key was answered only once the try had ended")


if __name__ == "__main__":
    unittest.main()
