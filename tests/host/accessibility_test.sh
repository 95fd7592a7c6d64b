#!/usr/bin/env bash
# What a screen reader sees of the real editor: on its own Xvfb server and its own D-Bus session
# bus (dbus-run-session), with the accessibility bus turned on as a screen reader turns it on,
# accessibility_walk.py walks the editor's AT-SPI tree, checks the names, roles and states of its
# controls, and works a few of them through AT-SPI actions. The window then closes with exit 0.
# Usage: accessibility_test.sh MOSALINT X11_CLOSE_WINDOW
set -uo pipefail
program=$1
closer=$2
here=$(cd "$(dirname "$0")" && pwd)
test_name="accessibility test"
python=/usr/bin/python3  # Debian's, which has pyatspi (python3-pyatspi)

for tool in dbus-run-session dbus-send "$python"; do
  command -v "$tool" >/dev/null || {
    echo "$test_name: $tool is missing (scripts/install-deps installs it)" >&2
    exit 1
  }
done
"$python" -c 'import pyatspi' 2>/dev/null || {
  echo "$test_name: pyatspi is missing (scripts/install-deps installs python3-pyatspi)" >&2
  exit 1
}

# Everything below runs on a session bus of the test's own, which ends with it (and with it the
# accessibility bus and registry that the bus started).
if [[ -z ${MOSALINT_TEST_SESSION_BUS:-} ]]; then
  exec env MOSALINT_TEST_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

source "$here/xvfb_session.sh"

# As a screen reader does at its start: the accessibility bus is started and told that assistive
# technology is on, so toolkits started from now on register their applications with it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >"$work/a11y-bus.log" 2>&1 || fail "the accessibility bus did not start"

(cd "$work" && exec "$program") >"$work/app.log" 2>&1 &
app_pid=$!

"$python" "$here/accessibility_walk.py" --start-limit "$start_limit" --step-limit 10 \
  >"$work/walk.log" 2>&1 || fail "the walk of the editor's accessibility tree failed"
cat "$work/walk.log"

"$closer" mosalint || fail "could not ask the window to close"
await_exit "$step_limit"
[[ $exit_code == 0 ]] || fail "exit code $exit_code, expected 0"
echo "$test_name: passed"
