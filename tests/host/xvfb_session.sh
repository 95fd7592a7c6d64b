# Sourced by the tests that run the real editor on an X server of their own. Before sourcing, set
# test_name (for messages) and, if the editor must die hard at the end, app_kill_signal=-9.
# Gives: $work (a scratch folder, removed at exit), fail MESSAGE (prints the logs in $work and
# exits 1), app_pid (set it to the editor's pid so it is ended at exit), wait_until and
# await_exit (below), and a running Xvfb with DISPLAY, the xcb platform and per-user data
# (recovery copies) in a folder of the test's own.
#
# Every wait is for an event (a window drawn, a file written, a process ended), checked every
# tenth of a second against a wall-clock limit far above what the step takes on an idle machine
# (well under a second): the limit only turns a hang into a message, it never decides a result.
# The test's CTest limit (tests/host/CMakeLists.txt) is above the sum of its steps' limits.
start_limit=45  # seconds for the editor to start and show its window
step_limit=20   # seconds for anything else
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

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds (status 0) or SECONDS have
# passed (status 1). While app_pid is set, the editor ending meanwhile fails the test.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  while :; do
    "$@" && return 0
    [[ -z $app_pid ]] || kill -0 "$app_pid" 2>/dev/null || fail "mosalint ended early"
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# await_exit SECONDS: waits for the editor (app_pid) to end and sets exit_code; after SECONDS it
# is killed and the test fails.
await_exit() {
  local pid=$app_pid
  app_pid=
  wait_until "$1" ended "$pid" || {
    kill -9 "$pid" 2>/dev/null
    fail "mosalint did not end within $1 s after its window closed"
  }
  wait "$pid"
  exit_code=$?
}

# Xvfb picks a free display number itself and writes it to descriptor 3 once it accepts
# connections, so parallel tests never collide; reading it through a FIFO waits for exactly that
# (or sees end of file when Xvfb ends first).
# -noreset: by default the server resets when its last client disconnects and drops a client
# that is connecting at that moment; the tests' short-lived probes (xwininfo, import, the x11_*
# helpers) come and go while the editor connects, so without it the editor sometimes ended with
# "could not connect to display".
# -br: the root window is black, and so is a mapped window of the editor (Qt's have no
# background) until its first frame arrives; the checks never take black alone for a frame.
mkfifo "$work/display"
Xvfb -displayfd 3 -noreset -br -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
display=
read -r -t "$step_limit" display <"$work/display"
[[ $display =~ ^[0-9]+$ ]] || fail "Xvfb reported no display"
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
export XDG_DATA_HOME=$work/data
# The editor's remembered settings: a folder of this run's own, never the user's.
export XDG_CONFIG_HOME=$work/config
