"""The rig of the whole-game tests: the real zephrinserver on a copy of the sample world, nginx
serving its web folder on 127.0.0.1:80, and the real zephrin under a private Xvfb display,
driven with xdotool and heard through its speech log (`PlayRig`); or the client alone, for a
server the test scripts itself (`ClientRig`).

Importing this module runs the program over in a private network namespace with loopback alone
(netns), nginx and the server too: nothing the client sends may leave this machine. Every wait
is bounded, and everything started here is stopped again by its own process id.
"""

import http.client
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from netns import privatenetwork
from zworld import WorldTestCase, WEBDIR2

privatenetwork()

ZEPHRIN = os.environ.get("ZEPHRIN", "")
CLIENTDATA = os.environ.get("ZEPHRIN_CLIENT_DATA", "")
SAMPLEWORLD = os.environ.get("ZEPHRIN_SAMPLE_WORLD", "")
NGINXCONF = os.environ.get("ZEPHRIN_NGINX_CONF", "")
WAIT = 20.0  # seconds any one spoken line may take
WINDOWWAIT = 60.0  # seconds the client may take to open its window
# What the client says as it gives up on the server, and as its title menu opens.
LOST = "The connection to the server was lost. Returning to main menu."
TITLE = "zephrinia main menu. Select menu option."


def answers():
    """True when a web server gives an HTTP answer (of any status) on 127.0.0.1:80."""
    connection = http.client.HTTPConnection("127.0.0.1", 80, timeout=1)
    try:
        connection.request("GET", "/")
        return connection.getresponse().status > 0
    except OSError:
        return False
    finally:
        connection.close()


def waitfor(done, wait=WAIT, step=0.05):
    deadline = time.monotonic() + wait
    while time.monotonic() < deadline:
        if done():
            return True
        time.sleep(step)
    return done()


class ClientRig(unittest.TestCase):
    """A private X display and the real client on it (`startclient`), driven with keys and
    heard through its speech log; the client's folder holds its log (`clientlog`)."""

    def setUp(self):
        # A missing part fails the test: a skipped test would be counted as passed.
        for tool in ("Xvfb", "xdotool"):
            self.assertTrue(shutil.which(tool), f"{tool} is not installed (tools/setup installs it)")
        self.assertTrue(os.path.exists(ZEPHRIN), "ZEPHRIN does not name the client binary")
        self.work = tempfile.mkdtemp(prefix="zplay-")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.services = []  # processes to stop, last first
        self.addCleanup(self.stopservices)
        super().setUp()
        self.startxvfb()
        self.speechlog = os.path.join(self.work, "speech.log")
        self.clientfolder = os.path.join(self.work, "client")
        os.makedirs(self.clientfolder)

    def clientlog(self):
        try:
            with open(os.path.join(self.clientfolder, "soundlog.log"), errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def stopservices(self):
        for process in reversed(self.services):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(5)

    # ---- the services ----

    def start(self, args, **kw):
        process = subprocess.Popen(args, stdin=subprocess.DEVNULL, **kw)
        self.services.append(process)
        return process


    def startxvfb(self, tries=3):
        # Xvfb servers starting at the same moment in other tests may race for one display
        # number and one of them gives up, before or just after it names its display: it is
        # started again until one names a display that answers.
        for _ in range(tries):
            read, write = os.pipe()
            xvfb = self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "320x240x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write)
            with os.fdopen(read) as r:
                display = r.readline().strip()
            if display:
                self.env = dict(os.environ, DISPLAY=":" + display)
                if self.displayanswers(xvfb):
                    return
                xvfb.kill()
                xvfb.wait()
            time.sleep(0.2)
        self.fail("Xvfb did not start")

    def startclient(self, **environment):
        """`environment`: variables for the client beyond (or instead of) the silent speech."""
        env = dict(self.env, ZEPHRIN_SPEECH="none", ZEPHRIN_SPEECH_LOG=self.speechlog)
        env.update(environment)
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        self.clientout = os.path.join(self.work, "client.out")
        with open(self.clientout, "wb") as out:
            self.client = self.start([ZEPHRIN, "--data", CLIENTDATA, "--silent"], cwd=self.clientfolder, env=env,
                                     stdout=out, stderr=subprocess.STDOUT)
        # The window comes after speech and sound have started, each bounded by seconds of its
        # own; a loaded machine may take all of them.
        if not waitfor(lambda: self.client.poll() is not None or self.xdotool("search", "--name", "^zephrinia$").strip(),
                       wait=WINDOWWAIT) or self.client.poll() is not None:
            with open(self.clientout, errors="replace") as f:
                self.fail(f"no zephrinia window; the client said: {f.read()}")
        self.window = self.xdotool("search", "--name", "^zephrinia$").split()[0]
        self.hear("zephrinia main menu. Select menu option.")
        # With no window manager the keys go to the focused window or the one under the pointer;
        # both are made the client's before the first key, or that key may be lost.
        self.xdotool("mousemove", "--window", self.window, "50", "50")

        def focused():
            self.xdotool("windowfocus", "--sync", self.window)
            return self.xdotool("getwindowfocus").strip() == self.window
        self.assertTrue(waitfor(focused), "the client's window never had the keyboard focus")

    # ---- driving the client ----

    def displayanswers(self, xvfb):
        """True once the display named answers a request of its own Xvfb."""
        for _ in range(3):
            if xvfb.poll() is not None:
                return False
            try:
                answered = subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env, capture_output=True,
                                          timeout=10).returncode == 0
            except subprocess.TimeoutExpired:
                answered = False
            if answered and xvfb.poll() is None:
                return True
            time.sleep(0.2)
        return False

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=10)
        return result.stdout

    def said(self):
        try:
            with open(self.speechlog, encoding="latin-1") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def hear(self, text, after=0, wait=WAIT):
        """Waits until `text` is spoken as a line after line number `after`; its line number."""
        def found():
            lines = self.said()
            return next((i + 1 for i in range(after, len(lines)) if lines[i] == text), 0)
        if not waitfor(found, wait):
            self.fail(f"never heard {text!r}; heard {self.said()[after:]!r}")
        return found()

    def key(self, name, then=None):
        mark = len(self.said())
        self.xdotool("key", "--delay", "80", name)
        if then is not None:
            return self.hear(then, mark)
        return mark

    def type(self, text, then):
        """Types `text` one key at a time, a few frames apart (a loaded machine may otherwise put
        two keys in one frame, and the field takes one of them), then Enter."""
        for ch in text:
            self.xdotool("type", "--", ch)
            time.sleep(0.15)
        return self.key("Return", then)

    def typechecked(self, text, then):
        """Types `text` one key at a time, each key checked: BackSpace makes the client read back
        the last character of the field (and remove it); when that is the key just typed, it is
        typed once more. Between keys the client is given a few frames, so that no two keys
        ever fall into one frame. Then Enter."""
        for ch in text:
            self.assertEqual(self.xdotool("getwindowfocus").strip(), self.window, "the window lost the focus")
            self.xdotool("type", "--", ch)
            time.sleep(0.15)
            mark = len(self.said())
            self.xdotool("key", "BackSpace")
            self.assertTrue(waitfor(lambda: len(self.said()) > mark), f"the field was not read back after {ch!r}")
            self.assertEqual(self.said()[mark], ch, f"typed {ch!r} of {text!r}; the field ended otherwise")
            self.xdotool("type", "--", ch)
            time.sleep(0.15)
        return self.key("Return", then)

    def accesses(self):
        try:
            with open(self.accesslog) as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def walk(self, seconds):
        self.xdotool("keydown", "Right")
        time.sleep(seconds)
        self.xdotool("keyup", "Right")

    def login(self, account, password):
        """From the account menu to the player menu. The password field is not read back, so
        its keys cannot be checked one by one: when the server refuses the password (a key was
        lost or doubled), the field, which stays open, is emptied and the password typed again."""
        welcome, refused = "Welcome. Select menu item.", ("Sorry, either that account has not been created yet or "
                                                           "you have typed in the rong password.")
        self.key("Down", "login to an already created account")
        self.key("Return", "Enter account username.")
        self.typechecked(account, "Enter password for this account.")
        for _ in range(3):
            mark = self.type(password, None)

            def answered():
                return next((line for line in self.said()[mark:] if line in (welcome, refused)), None)
            self.assertTrue(waitfor(answered), f"no answer to the login; heard {self.said()[mark:]!r}")
            if answered() == welcome:
                return
            for _ in range(len(password) + 8):
                self.xdotool("key", "BackSpace")
                time.sleep(0.1)
        self.fail(f"the password of {account} was refused three times")

    def connect(self, port=None):
        """From the title menu to the account menu of the server of this test (or of `port`)."""
        self.key("Down", "connect to server")
        self.key("Return", "Enter server ip address or domain.")
        self.typechecked("127.0.0.1", "Enter port of server to connect too.")
        self.typechecked(str(port or self.world.port), "Select a menu option.")


class PlayRig(ClientRig, WorldTestCase):
    """The sample world served by the real server and nginx, and the real client of ClientRig."""
    # The sample world, with its settings pointed at a web folder and a port of this test's.
    template = SAMPLEWORLD

    def setUp(self):
        self.assertTrue(shutil.which("nginx"), "nginx is not installed (tools/setup installs it)")
        self.assertTrue(os.path.isdir(SAMPLEWORLD), "ZEPHRIN_SAMPLE_WORLD does not name the sample world")
        super().setUp()
        self.startnginx()

    def tearDown(self):
        # The real client, driven as a player drives it, never goes beyond its share of the
        # server's loop (server/transport/share.h): the server dropped none of its datagrams.
        self.assertNotIn(b"over their sender's share", self.world.serverlog())

    def prepare(self, world):
        # nginx's workers read the web folder as another user.
        os.chmod(world.folder, 0o755)
        os.chmod(world.web, 0o755)

    def startnginx(self):
        run = os.path.join(self.work, "nginx")
        os.makedirs(run, exist_ok=True)  # started again after stopnginx
        with open(NGINXCONF) as f:
            conf = f.read()
        conf = conf.replace("@RUN@", run).replace("@WEBDIR@", self.world.web).replace("@DIR2@", WEBDIR2)
        with open(os.path.join(run, "nginx.conf"), "w") as f:
            f.write(conf)
        self.accesslog = os.path.join(run, "access.log")
        process = self.start(["nginx", "-p", run, "-c", os.path.join(run, "nginx.conf")],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.nginx = process
        pidfile = os.path.join(run, "nginx.pid")

        def outcome():  # nginx ended, or it wrote its pid and answers on 127.0.0.1:80
            return process.poll() is not None or (os.path.exists(pidfile) and answers())
        waitfor(outcome, 10.0)
        if process.poll() is not None or not answers():
            with open(os.path.join(run, "error.log"), errors="replace") as f:
                self.fail(f"nginx did not serve 127.0.0.1:80: {f.read()}")


    def stopnginx(self):
        """Stops the web server: nothing answers on 127.0.0.1:80 until startnginx."""
        self.nginx.terminate()
        self.nginx.wait(10)
        self.assertTrue(waitfor(lambda: not answers(), 10.0), "nginx still answers")
