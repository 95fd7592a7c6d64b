#!/usr/bin/env bash
# Runs the editor's real-disk tests on file systems of their own: a read-only one holding an old
# project, and a 128 KiB one that a save fills. They are mounted in a private mount namespace
# (as root, or in a user namespace where the system allows one), so they vanish with the test.
# Exit code 77 (skipped) where no private namespace can be made.
# Usage: real_disk_test.sh MOSALINT_APP_TESTS
set -uo pipefail
tests=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/full" "$work/readonly"

inner='set -e
mount -t tmpfs -o size=128k tmpfs "$1/full"
mount -t tmpfs -o size=64k tmpfs "$1/readonly"
printf "{\"the\": \"old project\"}" > "$1/readonly/old.json"
mount -o remount,ro "$1/readonly"
export MOSALINT_TEST_FULL_DIR="$1/full" MOSALINT_TEST_READONLY_DIR="$1/readonly"
export QT_QPA_PLATFORM=offscreen
"$2" --gtest_filter="RealDiskTest.*" 2>&1 | tee "$1/log"
grep -q "PASSED .* 2 tests" "$1/log" && ! grep -q "SKIPPED \[" "$1/log"'

for flags in -m -rm; do
  if unshare $flags --propagation private true 2>/dev/null; then
    unshare $flags --propagation private bash -c "$inner" bash "$work" "$tests"
    exit $?
  fi
done
echo "skipped: no private mount namespace can be made here"
exit 77
