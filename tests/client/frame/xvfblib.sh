# Shared by the Xvfb tests: a private X display, the real client on it with its speech log, a
# scripted server to connect to, bounded waits, and clean-up of everything started here.
# Sourced with: zephrin binary in $zephrin, data folder in $data.
#
# The whole test runs in a private network namespace with loopback alone (tools/netns): the
# client is given an address typed key by key, and nothing it sends may leave this machine.
if [ "${ZEPHRIN_NETNS:-}" != private ]; then
  exec "$(dirname "${BASH_SOURCE[0]}")/../../../tools/netns" bash "$0" "$@"
fi

work=$(mktemp -d)
xvfbpid=""
clientpid=""
peerpid=""

cleanup() {
  [ -n "$clientpid" ] && kill "$clientpid" 2>/dev/null
  [ -n "$peerpid" ] && kill "$peerpid" 2>/dev/null
  [ -n "$xvfbpid" ] && kill "$xvfbpid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- speech log:"
  cat "$work/speech.log" 2>/dev/null
  echo "--- client output:"
  cat "$work/client.out" 2>/dev/null
  [ -f "$work/peer.log" ] && { echo "--- peer:"; cat "$work/peer.log"; }
  exit 1
}

# Waits (at most $1 tenths of a second) until the command in the remaining arguments succeeds.
waitfor() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

spoken() { grep -qxF "$1" "$work/speech.log"; }
lines() { [ "$(wc -l <"$work/speech.log")" -ge "$1" ]; }
line() { sed -n "${1}p" "$work/speech.log"; }
# How often a text was spoken.
times() { grep -cxF "$1" "$work/speech.log"; }

# Xvfb picks a free display itself and writes its number to fd 5. Xvfb servers starting at
# the same moment in other tests may race for one display and one of them gives up, before or
# just after it names its display: it is started again until the display named answers.
startxvfb() {
  local try
  for try in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 5 -screen 0 320x240x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.err" &
    xvfbpid=$!
    if waitfor 100 test -s "$work/display"; then
      export DISPLAY=":$(head -n1 "$work/display")"
      waitfor 30 xdotool getdisplaygeometry && kill -0 "$xvfbpid" 2>/dev/null && return 0
    fi
    kill "$xvfbpid" 2>/dev/null
    wait "$xvfbpid" 2>/dev/null
    sleep 0.2
  done
  fail "Xvfb did not start"
}

# Under the sanitizers, the leak check is left to the unit tests: the system libraries of a
# real X session (the session bus, the sound and window backends) keep memory to the end, in
# frames the fast unwinder cannot name for a suppression.
# The client runs in its own folder, $work/home (its downloads and error log go there).
startclient() {
  mkdir -p "$work/home"
  (cd "$work/home" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    ZEPHRIN_SPEECH=none ZEPHRIN_SPEECH_LOG="$work/speech.log" \
    exec timeout 90 "$zephrin" --data "$data" --silent >"$work/client.out" 2>&1) &
  clientpid=$!
  waitfor 300 xdotool search --name '^zephrinia$' || fail "no zephrinia window"
  window=$(xdotool search --name '^zephrinia$' | head -n1)
  waitfor 300 spoken "zephrinia main menu. Select menu option." || fail "title menu not spoken"
  focusclient
}

# With no window manager the keys go to the focused window, or to the one under the pointer:
# both are made the client's before the first key, or that key may be lost.
hasfocus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
focusclient() {
  xdotool mousemove --window "$window" 50 50 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    xdotool windowfocus --sync "$window" >/dev/null 2>&1
    hasfocus && return 0
    sleep 0.1
  done
  fail "the client's window never had the keyboard focus"
}

# Presses a key and waits (at most 20 s: a loaded machine) until the speech log holds at least $2
# lines.
press() {
  xdotool key "$1"
  waitfor 200 lines "$2" || fail "nothing spoken for $1"
}

# The client itself (clientpid is the time limit that runs it).
programpid() { pgrep -P "$clientpid" | head -n1; }

# Waits (at most 10 s) for the client to end; its exit code in $code.
clientend() {
  for ((i = 0; i < 100; i++)); do
    kill -0 "$clientpid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$clientpid" 2>/dev/null && return 1
  wait "$clientpid"
  code=$?
  clientpid=""
  return 0
}

# The title menu's "exit": the client must end by itself with code 0.
exitclient() {
  clientend || fail "exit did not end the client"
  [ "$code" -eq 0 ] || fail "the client ended with code $code"
}

# The scripted server of udppeer.py on 127.0.0.1; its port in $port.
startpeer() {
  python3 "$(dirname "${BASH_SOURCE[0]}")/udppeer.py" "$work/port" "$work/peer.log" &
  peerpid=$!
  waitfor 100 test -s "$work/port" || fail "the scripted server did not start"
  port=$(cat "$work/port")
}

# Types $1 into the client's open field one key at a time, each key checked: BackSpace makes
# the client read back the last character of the field (and remove it); when that is the key
# just typed, it is typed once more. A key the client did not take ends the test. Between keys
# the client is given a few frames, so that no two keys ever fall into one frame.
typechecked() {
  local text=$1 ch n k
  for ((k = 0; k < ${#text}; k++)); do
    ch=${text:k:1}
    hasfocus || fail "the client's window lost the keyboard focus"
    xdotool type -- "$ch"
    sleep 0.15
    n=$(wc -l <"$work/speech.log")
    xdotool key BackSpace
    waitfor 100 lines $((n + 1)) || fail "the field was not read back after typing $ch"
    [ "$(line $((n + 1)))" = "$ch" ] || fail "typed $ch of $text, but the field ended in '$(line $((n + 1)))'"
    xdotool type -- "$ch"
    sleep 0.15
  done
}

# From the title menu: "connect to server", then the scripted server's address and port are
# typed; the speech log then holds the address prompt at line 3, each typed character read
# back once, the port prompt at line $portline and the line after the port at $afterport.
connectpeer() {
  local address=127.0.0.1
  press Down 2
  press Return 3
  typechecked "$address"
  portline=$((4 + ${#address}))
  press Return "$portline"
  typechecked "$port"
  afterport=$((portline + ${#port} + 1))
  xdotool key Return
}
