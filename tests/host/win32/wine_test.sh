#!/usr/bin/env bash
# Runs the Windows host tests under Wine, in a prefix of the build's own so that the run neither
# reads nor changes the user's Wine set-up and parallel builds never share one.
#   wine_test.sh prefix PREFIX          makes PREFIX once; kept while the Wine version matches
#   wine_test.sh run PREFIX PROGRAM...  runs PROGRAM there and passes on its exit code
# Windows get Wine's null display driver: no X server is needed.
set -uo pipefail
mode=$1
prefix=$2
shift 2

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no offer to install .NET or the HTML engine
unset DISPLAY WAYLAND_DISPLAY
stamp=$prefix/.mosalint-prefix
version=$(wine --version 2>/dev/null) || { echo "wine does not start" >&2; exit 1; }

# The server is started apart, its output nowhere, so it never holds the test's output open;
# it ends one second after its last program, and waiting for that saves the registry.
start_server() { wineserver -p1 </dev/null >/dev/null 2>&1; }
stop_server() { wineserver -w; }

make_prefix() {
  if [[ -f $stamp && $(cat "$stamp") == "$version" ]]; then
    echo "wine prefix $prefix is ready ($version)"
    return 0
  fi
  rm -rf "$prefix"
  mkdir -p "$prefix"
  local started=$SECONDS
  start_server
  if ! wineboot --init >"$prefix/wineboot.log" 2>&1; then
    cat "$prefix/wineboot.log" >&2
    echo "wineboot could not make the prefix" >&2
    return 1
  fi
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 ||
    { echo "could not choose the null display driver" >&2; return 1; }
  stop_server
  echo "$version" >"$stamp"
  echo "wine prefix $prefix made in $((SECONDS - started)) s ($version)"
}

case $mode in
  prefix)
    make_prefix
    ;;
  run)
    make_prefix >/dev/null || exit 1
    start_server
    wine "$@"
    code=$?
    stop_server
    exit $code
    ;;
  *)
    echo "usage: wine_test.sh prefix PREFIX | run PREFIX PROGRAM [ARGUMENTS...]" >&2
    exit 2
    ;;
esac
