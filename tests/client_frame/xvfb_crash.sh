#!/usr/bin/env bash
# A fatal fault in the real client while a connection is open: the error log is written whole
# in the client's folder, the server is told "disconnectacc", and the program ends (code 1).
# usage: xvfb_crash.sh <zephrin binary> <data folder>
set -u
zephrin=$1
data=$2
here=$(dirname "$0")
source "$here/xvfblib.sh"

python3 "$here/udppeer.py" "$work/port" "$work/peer.log" &
peerpid=$!
waitfor 100 test -s "$work/port" || fail "the scripted server did not start"
port=$(cat "$work/port")

startxvfb
mkdir -p "$work/home"
printf 'an older and much longer error log text' >"$work/home/errorlog.log"
startclient
press Down 2
press Return 3
xdotool type --delay 60 127.0.0.1
press Return 4
xdotool type --delay 60 "$port"
xdotool key Return
waitfor 150 spoken "connected" || fail "not connected"

pid=$(programpid)
[ -n "$pid" ] || fail "no client process"
kill -SEGV "$pid"
if ! clientend; then
  # A message box that waits for its dismissal.
  xdotool key Return
  clientend || fail "the client did not end after the fault"
fi
[ "$code" -eq 1 ] || fail "the client ended with code $code after the fault"
[ "$(cat "$work/home/errorlog.log")" = "Error on line -1" ] || fail "error log: $(cat "$work/home/errorlog.log")"
waitfor 50 grep -qxF disconnectacc "$work/peer.log" || fail "the server was not told disconnectacc"
echo "PASS"
