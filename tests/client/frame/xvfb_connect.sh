#!/usr/bin/env bash
# The real client under a private Xvfb display connects over UDP to a scripted server on
# 127.0.0.1: the address and port are typed (each key read back), "connecting" brings "connected" (the account
# menu), a status line is spoken, a ping is answered, a stranger's datagram is not heard, and
# "disconnected" returns to the title menu, whose "exit" ends the program.
# usage: xvfb_connect.sh <zephrin binary> <data folder>
set -u
zephrin=$1
data=$2
source "$(dirname "$0")/xvfblib.sh"

startpeer

startxvfb
startclient
connectpeer
[ "$(line 3)" = "Enter server ip address or domain." ] || fail "no address prompt"
[ "$(line "$portline")" = "Enter port of server to connect too." ] || fail "no port prompt"

waitfor 150 spoken "Welcome aboard." || fail "the status line was not spoken"
waitfor 150 grep -qxF ping "$work/peer.log" || fail "the ping was not answered"
waitfor 150 test "$(times "zephrinia main menu. Select menu option.")" -ge 2 || fail "disconnected did not return to the title menu"
[ "$(line "$afterport")" = "Connecting to server. Please wait." ] || fail "no connecting line"
[ "$(line $((afterport + 1)))" = "connected" ] || fail "connected not spoken"
spoken "intruder" && fail "a stranger's datagram was heard"
[ "$(head -n1 "$work/peer.log")" = "connecting" ] || fail "the client did not send connecting"

n=$(wc -l <"$work/speech.log")
press Down $((n + 1))
press Down $((n + 2))
[ "$(line $((n + 2)))" = "exit" ] || fail "the title menu did not come back whole"
xdotool key Return
exitclient
echo "PASS"
