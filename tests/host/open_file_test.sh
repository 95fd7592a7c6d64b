#!/usr/bin/env bash
# `mosalint FILE` on its own Xvfb server: a good project opens in the editor (its red cells show);
# a refused one leaves the blank document under its load-error dialog (the window dims behind the
# dialog, whose icon shows in the error colour). Either way the window then closes with exit 0.
# Usage: open_file_test.sh MOSALINT X11_CLOSE_WINDOW X11_WINDOW_COLOURS REFUSED_FILE
set -uo pipefail
program=$1
closer=$2
colours=$3
refused=$4
test_name="open-file test"
source "$(dirname "$0")/xvfb_session.sh"

# A 16 x 16 project whose every cell is opaque red (4294901760).
{
  printf '{"meta": {"version": 2}, "width": 16, "height": 16, "frames": [{"name": "Frame 1", "pixels": ['
  for i in $(seq 1 255); do printf '4294901760, '; done
  printf '4294901760]}]}'
} >"$work/red cells.json"

# The window's colours (the top bar's corner, then opaque red and the error colour), accepted by
# check().
report=
shows() { report=$("$colours" mosalint 4 4 ff0000 ba1a1a 2>/dev/null) && check "$report"; }

# Starts mosalint with the file and waits until the window shows what check() accepts.
run_with() {
  local file=$1 name=$2
  (cd "$work" && exec "$program" "$file") >"$work/$name.log" 2>&1 &
  app_pid=$!
  wait_until "$start_limit" shows ||
    fail "$name: the window never showed it; last: $("$colours" mosalint 4 4 ff0000 ba1a1a 2>&1)"
  "$closer" mosalint || fail "$name: could not ask the window to close"
  await_exit "$step_limit"
  [[ $exit_code == 0 ]] || fail "$name: exit code $exit_code, expected 0"
  echo "open-file test: $name: $(tr '\n' ' ' <<<"$report")"
}

brightness() {  # of the colour after "at "
  local rgb
  rgb=$(awk '/^at / { print $2 }' <<<"$1")
  echo $(((16#${rgb:0:2} + 16#${rgb:2:2} + 16#${rgb:4:2}) / 3))
}
count() { awk -v c="$2" '$1 == c { print $2 }' <<<"$1"; }

# Relative to the folder it is started in, as a file manager passes it.
check() { (($(count "$1" ff0000) > 100000 && $(brightness "$1") > 230)); }
run_with "red cells.json" "good file"

cp "$refused" "$work/too large.json"
check() { (($(count "$1" ff0000) == 0 && $(brightness "$1") < 200 && $(count "$1" ba1a1a) > 50)); }
run_with "$work/too large.json" "refused file"
