# Sourced by the tests that run the real editor on an X server of their own. Before sourcing, set
# test_name (for messages) and, if the editor must die hard at the end, app_kill_signal=-9.
# Gives: $work (a scratch folder, removed at exit), fail MESSAGE (prints the logs in $work and
# exits 1), app_pid (set it to the editor's pid so it is ended at exit), and a running Xvfb with
# DISPLAY, the xcb platform and per-user data (recovery copies) in a folder of the test's own.
work=$(mktemp -d)
xvfb_pid=
app_pid=
: "${app_kill_signal:=-TERM}"

cleanup() {
  [[ -n $app_pid ]] && kill "$app_kill_signal" "$app_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$test_name: $*" >&2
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
export XDG_DATA_HOME=$work/data
