#!/usr/bin/env bash
# A fatal fault in the real client while a connection is open: the error log is written whole
# in the client's folder, the server is told "disconnectacc", and the program ends (code 1).
# usage: xvfb_crash.sh <zephrin binary> <data folder>
set -u
zephrin=$1
data=$2
source "$(dirname "$0")/xvfblib.sh"

startpeer

startxvfb
mkdir -p "$work/home"
printf 'an older and much longer error log text' >"$work/home/errorlog.log"
startclient
connectpeer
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
grep -qxE 'Error on line [0-9]+' "$work/home/errorlog.log" || fail "error log: $(cat "$work/home/errorlog.log")"
waitfor 50 grep -qxF disconnectacc "$work/peer.log" || fail "the server was not told disconnectacc"
echo "PASS"
