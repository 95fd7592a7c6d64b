#!/usr/bin/env bash
# With no X server to talk to, the editor must end with exit code 1 and say why, not abort.
# Usage: no_display_test.sh MOSALINT
set -uo pipefail
output=$(DISPLAY=:65000 QT_QPA_PLATFORM=xcb timeout 20 "$1" 2>&1)
code=$?
if [[ $code != 1 ]]; then
  echo "no-display test: exit code $code, expected 1. Output:" >&2
  echo "$output" >&2
  exit 1
fi
grep -q 'the main window cannot be created' <<<"$output" || {
  echo "no-display test: no message for the user. Output:" >&2
  echo "$output" >&2
  exit 1
}
echo "no-display test: exit code 1 with: $(grep 'cannot be created' <<<"$output")"
