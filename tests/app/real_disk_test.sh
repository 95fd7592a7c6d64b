#!/usr/bin/env bash
# Runs the editor's real-disk tests on file systems of their own: a read-only one holding an old
# project and, in "recovery", two copies that ended editors left (one beside the lock of a process
# that has gone, one beside a lock of garbage), and a 128 KiB one that a save fills. They are
# mounted in a private mount namespace (as root, or in a user namespace where the system allows
# one), so they vanish with the test.
# Exit code 77 (skipped) where no private namespace can be made.
# Usage: real_disk_test.sh MOSALINT_APP_TESTS
set -uo pipefail
tests=$1
sample=$(cd "$(dirname "$0")/../fixtures/project" && pwd)/sprite.mosalint.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/full" "$work/readonly"

inner='set -e
mount -t tmpfs -o size=128k tmpfs "$1/full"
mount -t tmpfs -o size=64k tmpfs "$1/readonly"
printf "{\"the\": \"old project\"}" > "$1/readonly/old.json"
mkdir "$1/readonly/recovery"
sh -c "exit 0" & ended=$!
wait $ended
copy="$1/readonly/recovery/20250102-030405-1-0"
cp "$3" "$copy.mosalint.json"
printf "%s\nmosalint\n\n" $ended > "$copy.lock"
touch -d "2025-01-02 03:04:05" "$copy.mosalint.json"
copy="$1/readonly/recovery/20250102-030406-2-0"
cp "$3" "$copy.mosalint.json"
printf "garbage" > "$copy.lock"
touch -d "2025-01-02 03:04:06" "$copy.mosalint.json"
mount -o remount,ro "$1/readonly"
export MOSALINT_TEST_FULL_DIR="$1/full" MOSALINT_TEST_READONLY_DIR="$1/readonly"
export QT_QPA_PLATFORM=offscreen
"$2" --gtest_filter="*RealDiskTest.*" 2>&1 | tee "$1/log"
grep -q "PASSED .* 4 tests" "$1/log" && ! grep -q "SKIPPED \[" "$1/log"'

for flags in -m -rm; do
  if unshare $flags --propagation private true 2>/dev/null; then
    unshare $flags --propagation private bash -c "$inner" bash "$work" "$tests" "$sample"
    exit $?
  fi
done
echo "skipped: no private mount namespace can be made here"
exit 77
