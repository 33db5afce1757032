"""A test that drives the real client runs in a private network namespace that holds the
loopback interface alone (tools/netns): whatever address the client is given, nothing it sends
leaves this machine. `privatenetwork()` starts the running program over in such a namespace
unless it already is in one, and checks that it is."""

import errno
import os
import socket
import sys

NETNS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "netns")
OUTSIDE = "192.0.2.1"  # an address of the documentation range: no road to it may exist


def isolated():
    """True when this process sees loopback alone and cannot reach any other address."""
    if [name for _, name in socket.if_nameindex()] != ["lo"]:
        return False
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect((OUTSIDE, 9))
        except OSError as e:
            return e.errno == errno.ENETUNREACH
    return False


def privatenetwork():
    """Runs this program over inside a private network namespace (once), or ends it."""
    if os.environ.get("ZEPHRIN_NETNS") == "private":
        if not isolated():
            sys.exit("netns: the private network namespace is not private")
        return
    sys.stdout.flush()
    sys.stderr.flush()
    os.execv("/bin/bash", ["bash", os.path.abspath(NETNS), sys.executable, *sys.orig_argv[1:]])
