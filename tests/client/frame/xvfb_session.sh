#!/usr/bin/env bash
# The real client in a player's own session, as a desktop gives it: a PulseAudio server of this
# test's own (a null sink "zephrintest" whose monitor is recorded, and a second one for speech)
# and speech-dispatcher, which the client starts in the test's runtime folder (or, as root, the
# test starts, as a desktop session does). The
# client says on its terminal which engine and device it uses; the title menu's line reaches
# speech-dispatcher (its log); the recording of the sink is not silent after the menu's sounds.
# usage: xvfb_session.sh <zephrin binary> <data folder>
set -u
zephrin=$1
data=$2
source "$(dirname "$0")/xvfblib.sh"

for tool in pulseaudio pactl parec speech-dispatcher; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (tools/setup installs it)"
done

# The session: folders of the test's own, nothing of the machine's.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
unset DBUS_SESSION_BUS_ADDRESS PULSE_SERVER SPEECHD_ADDRESS ZEPHRIN_SPEECH
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# speech-dispatcher logs every text it is given (level 5) and speaks into its own sink.
sed -e 's/^LogLevel.*/LogLevel 5/' -e 's/^# *AudioOutputMethod .*/AudioOutputMethod "pulse"/' \
  -e 's/^# *AudioPulseDevice .*/AudioPulseDevice "zephrinspeech"/' -e 's/^# *DefaultModule espeak-ng/DefaultModule espeak-ng/' \
  /etc/speech-dispatcher/speechd.conf >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
speechdlog=$XDG_RUNTIME_DIR/speech-dispatcher/log/speech-dispatcher.log
speechdpidfile=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid

papid=""
recpid=""
sessioncleanup() {
  [ -n "$clientpid" ] && kill "$clientpid" 2>/dev/null
  # speech-dispatcher was started by the client (or detached by us): its pid file names it.
  # It ends its voice modules itself; it is given a few seconds for that.
  if [ -f "$speechdpidfile" ]; then
    local speechd
    speechd=$(cat "$speechdpidfile")
    kill "$speechd" 2>/dev/null && waitfor 50 eval '! kill -0 '"$speechd"
  fi
  [ -n "$recpid" ] && kill "$recpid" 2>/dev/null
  [ -n "$papid" ] && kill "$papid" 2>/dev/null
  cleanup
}
trap sessioncleanup EXIT

pulseaudio --daemonize=no -n --use-pid-file=no --exit-idle-time=-1 --disable-shm=yes \
  --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=zephrintest sink_properties=device.description=zephrintest" \
  --load="module-null-sink sink_name=zephrinspeech sink_properties=device.description=zephrinspeech" \
  --log-target=file:"$work/pulse.log" &
papid=$!
waitfor 100 pactl info || fail "the sound server did not start: $(cat "$work/pulse.log")"
pactl set-default-sink zephrintest || fail "no default sink"

# The loudest sample of the recording from byte $1 on.
peak() {
  python3 -c 'import array,sys
a = array.array("h", open(sys.argv[1], "rb").read()[int(sys.argv[2]) & ~1:])
print(max((abs(x) for x in a), default=0))' "$work/sink.raw" "$1"
}
recorded() { stat -c %s "$work/sink.raw"; }
grown() { [ "$(recorded)" -gt "$1" ]; }

# Root of the machine starts no speech-dispatcher: then the session has one running already,
# as a desktop session gives it, in a session of its own. Anybody else's client starts it.
realroot() { [ "$(id -u)" -eq 0 ] && [ "$(awk 'NR == 1 {print $1, $2}' /proc/self/uid_map)" = "0 0" ]; }
speechdsocket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
if realroot; then
  setsid speech-dispatcher --spawn --communication-method unix_socket --socket-path "$speechdsocket" \
    </dev/null >/dev/null 2>&1
  waitfor 100 test -S "$speechdsocket" || fail "speech-dispatcher did not start"
fi

startxvfb
mkdir -p "$work/home"
(cd "$work/home" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  ZEPHRIN_SPEECH_LOG="$work/speech.log" exec timeout 90 "$zephrin" --data "$data" >"$work/client.out" 2>&1) &
clientpid=$!
waitfor 150 xdotool search --name '^zephrinia$' || fail "no zephrinia window"
window=$(xdotool search --name '^zephrinia$' | head -n1)
waitfor 100 spoken "zephrinia main menu. Select menu option." || fail "title menu not spoken"
focusclient

grep -qxF "speech: speech-dispatcher" "$work/client.out" || fail "the client did not say it speaks through speech-dispatcher"
grep -qxF "sound: zephrintest, reverb on, HRTF off" "$work/client.out" || fail "the client did not say its sound device"
grep -qxF "sound: zephrintest, reverb on, HRTF off" "$work/home/soundlog.log" || fail "the sound device is not in the log"
waitfor 100 grep -qF "zephrinia main menu. Select menu option." "$speechdlog" ||
  fail "speech-dispatcher was never given the title menu's line"
# The one the client started is out of reach of the terminal's Ctrl+C: a session of its own.
if ! realroot; then
  speechd=$(cat "$speechdpidfile")
  [ "$(ps -o sid= -p "$speechd" | tr -d ' ')" = "$speechd" ] || fail "speech-dispatcher runs in the client's session"
fi

# The sink's monitor, recorded once the client plays into it.
parec -d zephrintest.monitor --raw --format=s16le --channels=1 --rate=8000 --latency-msec=100 >"$work/sink.raw" &
recpid=$!
waitfor 100 grown 0 || fail "nothing of the client reached the sound server"
mark=$(recorded)
press Down 2
waitfor 50 grown $((mark + 8000)) || fail "the recording stopped"
[ "$(peak "$mark")" -gt 300 ] || fail "the recording of the sink is silent after the menu's sounds"

press Down 3
xdotool key Return
exitclient
echo "PASS"
