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

# The editor's top-level window, once it is viewable.
window=
mapped() {
  window=$(xwininfo -root -tree 2>/dev/null | awk '/ "mosalint": / { print $1; exit }')
  [[ -n $window ]] && xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'
}
wait_until "$start_limit" mapped || fail "no mapped window titled \"mosalint\""

geometry=$(xwininfo -id "$window")
grep -q 'Width: 1280' <<<"$geometry" && grep -q 'Height: 720' <<<"$geometry" ||
  fail "window is not 1280x720: $geometry"

# The root is one colour (black); more than one means the window has drawn its frame.
colours=0
drawn() {
  import -window root "$work/screen.png" 2>>"$work/import.log" &&
    colours=$(identify -format '%k' "$work/screen.png" 2>>"$work/import.log") &&
    ((colours > 1))
}
wait_until "$step_limit" drawn || fail "the screen stayed blank ($colours colour)"

"$closer" mosalint || fail "could not ask the window to close"
await_exit "$step_limit"
[[ $exit_code == 0 ]] || fail "exit code $exit_code, expected 0"
echo "startup test: window $window shown with $colours colours, closed with exit code 0"
