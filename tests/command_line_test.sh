#!/usr/bin/env bash
# velmora --version, --help and a wrong option answer on the terminal, without a
# display, and with the exit status a script can rely on.
set -uo pipefail
velmora=$1
unset DISPLAY WAYLAND_DISPLAY
failures=0
check() {
  local what=$1 expected_status=$2 pattern=$3 stream=$4
  shift 4
  local out err status
  out=$(timeout 10 "$velmora" "$@" 2>/tmp/velmora-cli-err.$$)
  status=$?
  err=$(cat /tmp/velmora-cli-err.$$)
  rm -f /tmp/velmora-cli-err.$$
  local text=$out
  [ "$stream" = stderr ] && text=$err
  if [ "$status" -ne "$expected_status" ] || ! grep -qE -- "$pattern" <<<"$text"; then
    echo "FAIL $what: status $status, stdout '$out', stderr '$err'"
    failures=$((failures + 1))
  else
    echo "ok   $what"
  fi
}
check "--version" 0 '^velmora [0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$' stdout --version
check "--help" 0 '--version' stdout --help
check "-h" 0 '--help' stdout -h
check "unknown option" 2 'Unknown long option.*bogus' stderr --bogus
check "an argument" 2 'Unexpected parameter' stderr https://example.com
check "the toolkit's options pass" 0 '^velmora ' stdout --display :99 --g-fatal-warnings --class=V --version
echo "$((6 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
