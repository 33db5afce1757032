#!/usr/bin/env python3
"""A scripted server on 127.0.0.1 for the client's connect test.

The first "connecting" is answered with "connected", "dir web", a status line and a ping;
a stranger's socket sends a status line of its own, which the client must never hear; the
client's "ping" answer is met with "disconnected". Everything received is logged, one line
each. The peer ends by itself after 60 seconds at most.
usage: udppeer.py <port file> <log file>
"""
import socket
import sys
import time

portfile, logfile = sys.argv[1], sys.argv[2]
server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
server.bind(("127.0.0.1", 0))
stranger = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
stranger.bind(("127.0.0.1", 0))
server.settimeout(0.2)
with open(portfile + ".tmp", "w") as f:
    f.write(str(server.getsockname()[1]))
import os
os.rename(portfile + ".tmp", portfile)

deadline = time.time() + 60
state = "waiting"
with open(logfile, "a", buffering=1) as log:
    while time.time() < deadline:
        try:
            data, client = server.recvfrom(2000)
        except socket.timeout:
            continue
        text = data.decode("latin-1")
        log.write(text + "\n")
        if text == "connecting" and state == "waiting":
            stranger.sendto(b"status intruder", client)
            for message in ("connected", "dir web", "status Welcome aboard.", "ping"):
                server.sendto(message.encode(), client)
                time.sleep(0.01)
            state = "pinged"
        elif text == "ping" and state == "pinged":
            server.sendto(b"disconnected", client)
            state = "done"
