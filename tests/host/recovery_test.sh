#!/usr/bin/env bash
# Crash recovery of the real editor on its own Xvfb server: paint a stroke, wait for the recovery
# copy (an interval of one second), kill the editor with SIGKILL, start it again: it offers the
# copy, Return takes the focused "Recover", and the painted cells show again.
# Usage: recovery_test.sh MOSALINT X11_INPUT X11_WINDOW_COLOURS
set -uo pipefail
program=$1
input=$2
colours=$3
test_name="recovery test"
app_kill_signal=-9
source "$(dirname "$0")/xvfb_session.sh"
export MOSALINT_RECOVERY_SECONDS=1
copies=$XDG_DATA_HOME/Mosalint/recovery

# A point of the blank 16 x 16 canvas (fitted in the middle of the 1280 x 720 window), where the
# stroke starts: its first move paints from this cell on, so every recovery copy (the first is
# taken an interval after that first change) holds it. And the top bar's corner, which a
# dialog's scrim dims.
probe=(616 300)
stroke=("${probe[@]}" 780 300)

# "at RRGGBB" of a window point.
colour_at() { "$colours" mosalint "$1" "$2" 2>/dev/null | awk '/^at / { print $2 }'; }
brightness_at() {
  local rgb
  rgb=$(colour_at "$1" "$2")
  [[ -n $rgb ]] || { echo -1; return; }
  echo $(((16#${rgb:0:2} + 16#${rgb:2:2} + 16#${rgb:4:2}) / 3))
}
# A mapped window reads black until its first frame arrives, so black is not "dimmed".
shown() { (($(brightness_at 4 4) > 230)); }
dimmed() {
  local level
  level=$(brightness_at 4 4)
  ((level > 0 && level < 200))
}
painted() { [[ $(colour_at "${probe[@]}") == 000000 ]]; }
copied() { compgen -G "$copies/*.mosalint.json" >/dev/null; }

"$program" >"$work/first.log" 2>&1 &
app_pid=$!
wait_until "$start_limit" shown || fail "the first editor's window never showed"
painted && fail "the blank canvas is already black at ${probe[*]}"
"$input" mosalint stroke "${stroke[@]}" || fail "could not paint into the window"
wait_until "$step_limit" painted ||
  fail "the stroke did not paint: $(colour_at "${probe[@]}") at ${probe[*]}"
wait_until "$step_limit" copied || fail "no recovery copy appeared in $copies"
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=
ls "$copies"/*.lock >/dev/null 2>&1 || fail "the killed editor left no lock behind"

"$program" >"$work/second.log" 2>&1 &
app_pid=$!
wait_until "$start_limit" dimmed ||
  fail "the second editor offered nothing (top bar at $(colour_at 4 4))"
painted && fail "the work shows before it was recovered"
"$input" mosalint key Return || fail "could not answer the dialog"
wait_until "$step_limit" shown || fail "the dialog stayed (top bar at $(colour_at 4 4))"
wait_until "$step_limit" painted ||
  fail "the recovered work does not show: $(colour_at "${probe[@]}")"
echo "recovery test: painted, killed, recovered: $(colour_at "${probe[@]}") at ${probe[*]}"
