#!/usr/bin/env bash
# Starts the real editor on its own Xvfb server (xcb platform), waits for its window, checks that
# the screen shows a picture, closes the window like a window manager and expects exit code 0.
# Usage: startup_test.sh MOSALINT X11_CLOSE_WINDOW
set -uo pipefail
program=$1
closer=$2
test_name="startup test"
source "$(dirname "$0")/xvfb_session.sh"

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
