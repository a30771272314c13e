#!/usr/bin/env bash
# velmora --version, --help and a wrong option answer on the terminal, without a
# display, and with the exit status a script can rely on.
set -uo pipefail
velmora=$1
unset DISPLAY WAYLAND_DISPLAY
# shellcheck source=tests/package/checks.sh
. "$(dirname "$0")/checks.sh"
# shellcheck source=tests/package/installed_engine.sh
. "$(dirname "$0")/installed_engine.sh"
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
# answers WHAT STATUS PATTERN STREAM ARGUMENTS...: the program run with ARGUMENTS
# ends with STATUS and writes a line matching PATTERN on STREAM.
answers() {
  local what=$1 expected_status=$2 pattern=$3 stream=$4
  shift 4
  local out err status
  out=$(timeout 10 "$velmora" "$@" 2>"$errors")
  status=$?
  err=$(cat "$errors")
  local text=$out
  [ "$stream" = stderr ] && text=$err
  if [ "$status" -ne "$expected_status" ] || ! grep -qE -- "$pattern" <<<"$text"; then
    fail "$what: status $status, stdout '$out', stderr '$err'"
  else
    ok "$what"
  fi
}
answers "--version" 0 '^velmora [0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$' stdout --version
# The engine's own version, as the installed library's package has it.
engine=$(installed_engine_version)
answers "--version names the engine" 0 "^WebKitGTK ${engine//./\\.}\$" stdout --version
answers "--help" 0 '--version' stdout --help
answers "-h" 0 '--help' stdout -h
answers "unknown option" 2 'Unknown long option.*bogus' stderr --bogus
answers "an argument" 2 'Unexpected parameter' stderr https://example.com
answers "--help names --settings" 0 '--settings=<str>' stdout --help
answers "--settings with --version" 0 '^velmora ' stdout --settings /tmp/ikinci.ini --version
answers "--settings without a file" 2 'Option .settings. requires a value' stderr --settings
answers "--settings with an empty name" 2 "^--settings needs a file, not ''" stderr --settings ""
answers "--settings with a folder" 2 "^--settings needs a file, not '/tmp'" stderr --settings /tmp
answers "the toolkit's options pass" 0 '^velmora ' stdout --display :99 --g-fatal-warnings --class=V --version
summary
