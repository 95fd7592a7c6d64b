#!/usr/bin/env bash
# Starts the real editor on its own Xvfb server (xcb platform), waits for its window, checks that
# the screen shows a picture, closes the window like a window manager and expects exit code 0.
# Usage: startup_test.sh MOSALINT X11_CLOSE_WINDOW
set -uo pipefail
program=$1
closer=$2
work=$(mktemp -d)
xvfb_pid=
app_pid=

cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "startup test: $*" >&2
  for log in "$work"/*.log; do
    [[ -s $log ]] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
  done
  exit 1
}

# Xvfb picks a free display number itself and reports it, so parallel tests never collide.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [[ -s $work/display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
  sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb reported no display"
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# Per-user data (recovery copies) in a folder of this test's own, never the user's.
export XDG_DATA_HOME=$work/data

# Arguments reach the application but are not acted on.
"$program" --not-an-option "a file.mosalint.json" >"$work/app.log" 2>&1 &
app_pid=$!

window=
for _ in $(seq 1 300); do
  kill -0 "$app_pid" 2>/dev/null || fail "mosalint ended before its window appeared"
  window=$(xwininfo -root -tree 2>/dev/null | awk '/ "mosalint": / { print $1; exit }')
  if [[ -n $window ]] && xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
    break
  fi
  window=
  sleep 0.1
done
[[ -n $window ]] || fail "no mapped window titled \"mosalint\""

geometry=$(xwininfo -id "$window")
grep -q 'Width: 1280' <<<"$geometry" && grep -q 'Height: 720' <<<"$geometry" ||
  fail "window is not 1280x720: $geometry"

colours=0
for _ in $(seq 1 50); do
  import -window root "$work/screen.png" 2>>"$work/import.log" &&
    colours=$(identify -format '%k' "$work/screen.png" 2>>"$work/import.log")
  ((colours > 1)) && break
  sleep 0.1
done
((colours > 1)) || fail "the screen stayed blank ($colours colour)"

"$closer" mosalint || fail "could not ask the window to close"
code=
for _ in $(seq 1 100); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    wait "$app_pid"
    code=$?
    break
  fi
  sleep 0.1
done
app_pid_done=$app_pid
app_pid=
[[ -n $code ]] || { kill "$app_pid_done"; fail "mosalint did not end after its window closed"; }
[[ $code == 0 ]] || fail "exit code $code, expected 0"
echo "startup test: window $window shown with $colours colours, closed with exit code 0"
