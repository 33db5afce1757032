#!/usr/bin/env bash
# The real client under a private Xvfb display: the title menu is spoken first, Down speaks
# "connect to server", Down "exit", and Enter on it ends the program.
# usage: xvfb_titlemenu.sh <zephrin binary> <data folder>
set -u
zephrin=$1
data=$2
source "$(dirname "$0")/xvfblib.sh"

startxvfb
startclient
[ "$(line 1)" = "zephrinia main menu. Select menu option." ] || fail "title menu not spoken first"
press Down 2
[ "$(line 2)" = "connect to server" ] || fail "Down did not speak connect to server"
press Down 3
[ "$(line 3)" = "exit" ] || fail "the second Down did not speak exit"
xdotool key Return
exitclient
echo "PASS"
