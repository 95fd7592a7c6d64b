#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the Linux desktop integration: both
# programs, a valid desktop entry that opens project files, the project file type (a sub-class of
# JSON, registered in the prefix's MIME database) and the icon at every size.
# Usage: install_test.sh CMAKE BUILD_DIR
set -uo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "install test: $*" >&2
  exit 1
}

for tool in desktop-file-validate update-desktop-database update-mime-database identify; do
  command -v "$tool" >/dev/null ||
    { echo "skipped: $tool is missing (scripts/install-deps installs it)"; exit 77; }
done

"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 ||
  { cat "$prefix.log" >&2; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"

for program in mosalint mosalint-cli; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is not installed"
done

entry=$prefix/share/applications/mosalint.desktop
[[ -f $entry ]] || fail "no desktop entry at share/applications/mosalint.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
grep -qx 'Exec=mosalint %f' "$entry" || fail "the entry does not start 'mosalint %f'"
grep -qx 'Icon=mosalint' "$entry" || fail "the entry names no icon 'mosalint'"
type=$(sed -n 's/^MimeType=//p' "$entry")
[[ $type == "application/x-mosalint-project;" ]] || fail "the entry opens '$type'"
# The install ran update-desktop-database: the prefix's cache names the entry for the type.
grep -qx 'application/x-mosalint-project=mosalint.desktop;' \
  "$prefix/share/applications/mimeinfo.cache" || fail "no program is registered for project files"

mime=$prefix/share/mime
[[ -f $mime/packages/mosalint.xml ]] || fail "no shared-mime-info package"
# The install ran update-mime-database on the prefix: the database itself must know the type.
grep -q '^[0-9]*:application/x-mosalint-project:\*\.mosalint\.json$' "$mime/globs2" ||
  fail "the MIME database has no glob *.mosalint.json: $(cat "$mime/globs2" 2>&1 | head -5)"
grep -qx 'application/x-mosalint-project application/json' "$mime/subclasses" ||
  fail "the project type is not a sub-class of application/json"
[[ -f $mime/application/x-mosalint-project.xml ]] || fail "the MIME database lacks the type"

for size in 32 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/mosalint.png
  [[ -f $icon ]] || fail "no ${size}x${size} icon"
  got=$(identify -format '%m %wx%h' "$icon" 2>&1)
  [[ $got == "PNG ${size}x${size}" ]] || fail "the ${size}x${size} icon is '$got'"
done

echo "install test: programs, desktop entry, project file type and 4 icons in $prefix"
