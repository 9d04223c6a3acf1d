#!/usr/bin/env bash
# Plays a short game in the real program under Xvfb, traced by strace, and fails if the program
# (or anything it starts) opens a file for writing outside its data folder, or opens a network
# socket.
#
# Allowed: files in the program's data folder (XDG_DATA_HOME, here a folder of the test's own),
# where it keeps the game and the statistics; the Unix socket of the X server, which is the display connection, not the network;
# and /dev/null, which a helper forked by the D-Bus library opens for its standard streams
# before it looks for a session bus (there is none in this session) - nothing is written there.
#
#   check_syscalls.sh PROGRAM
set -euo pipefail
program=$1

for tool in Xvfb xdotool strace; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
trace_pid=""
cleanup() {
  [ -n "$trace_pid" ] && kill "$trace_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=$(tr -d '[:space:]' <"$work/display")
[ -n "$display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$display"

# A session as a desktop gives one: its own runtime folder.
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb \
  strace -f -qq -s 256 -o "$work/trace" -e trace=openat,open,creat,socket,connect "$program" &
trace_pid=$!

window=$(timeout 30 xdotool search --sync --name 'ネルヴォ' | head -1)
[ -n "$window" ] || { echo "the main window did not appear"; exit 1; }
sleep 1
# Points in the window's client area, at the design size.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
boxes() { { xdotool search --name '^Nelvo$' 2>/dev/null || true; } | wc -l; }

click 52 662                                   # Start: the unshuffled deal
xdotool mousemove --window "$window" 716 290 mousedown 1   # the queen of spades, column 9,
sleep 0.2
xdotool mousemove --window "$window" 756 290               # dragged onto the king in column 10
sleep 0.2
xdotool mousemove --window "$window" 796 290 mouseup 1
sleep 0.5
before=$(boxes)
click 251 662                                  # Give up: the result box
for _ in $(seq 50); do [ "$(boxes)" -gt "$before" ] && break; sleep 0.1; done
[ "$(boxes)" -gt "$before" ] || { echo "no result box after Give up"; exit 1; }
for _ in $(seq 10); do                         # Enter closes it once it has the focus
  xdotool key Return
  sleep 0.5
  [ "$(boxes)" -eq "$before" ] && break
done
[ "$(boxes)" -eq "$before" ] || { echo "the result box did not close"; exit 1; }
sleep 2                                        # the shower after the game
click 823 659                                  # Close

status=0
for _ in $(seq 100); do kill -0 "$trace_pid" 2>/dev/null || break; sleep 0.1; done
wait "$trace_pid" || status=$?
trace_pid=""
[ "$status" -eq 0 ] || { echo "the program did not end cleanly after Close (status $status)"; exit 1; }

trace="$work/trace"
writes=$(grep -E '\b(open|openat)\(.*O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)|\bcreat\(' "$trace" |
         grep -vE '\b(open|openat)\((AT_FDCWD, )?"/dev/null", O_(RDWR|WRONLY)(\|O_CLOEXEC)?( |,|\))' |
         grep -vF "(AT_FDCWD, \"$work/data/" | grep -vF "open(\"$work/data/" || true)
sockets=$(grep -E '\bsocket\(' "$trace" | grep -v 'socket(AF_UNIX,' || true)
connects=$(grep -E '\bconnect\(' "$trace" |
           grep -vE "sun_path=@?\"/tmp/\.X11-unix/X$display\"" || true)

echo "traced: $(grep -cE '\b(open|openat|creat)\(' "$trace") opens," \
     "$(grep -cE '\bsocket\(' "$trace") sockets, $(grep -cE '\bconnect\(' "$trace") connects"
failed=0
[ -z "$writes" ] || { echo "opened for writing:"; echo "$writes"; failed=1; }
[ -z "$sockets" ] || { echo "sockets other than Unix sockets:"; echo "$sockets"; failed=1; }
[ -z "$connects" ] || { echo "connections other than the display's:"; echo "$connects"; failed=1; }
exit $failed
