#!/usr/bin/env bash
# One window for each settings file: a second start with the same settings file
# says in the error box that Velmora already runs, and ends once it is closed,
# leaving the first window as it was. A window killed without a chance to clean
# up does not keep the next start out. Runs on a display and session bus of its
# own (see CMakeLists.txt) and reads the windows through the accessibility bus.
#   single_instance_test.sh VELMORA
set -uo pipefail
velmora=$1
status_of_window=$(dirname "$(readlink -f "$0")")/../../tools/window_status.py
# shellcheck source=tests/package/checks.sh
. "$(dirname "$0")/checks.sh"
work=$(mktemp -d)
first="" second=""
trap 'kill $first $second 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state
mkdir -m 700 "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
# The accessibility bus, started by the session bus on first use, keeps its socket
# in the runtime folder: this test's own, not the user's, where another test run at
# the same time would take it over.
dbus-update-activation-environment XDG_RUNTIME_DIR

"$velmora" >"$work/first.log" 2>&1 &
first=$!
check "the first start opens the window" "$status_of_window" wait "Hazır   ver:.*"

"$velmora" >"$work/second.log" 2>&1 &
second=$!
check "a second start says why it does not open" \
  "$status_of_window" wait "Velmora already runs with the settings file $work/config/Velmora\.ini\." press OK
# Polled, with a generous bound: the box has closed and the program ends on its own.
for _ in $(seq 600); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$second" 2>/dev/null; then
  fail "the second start ends after its box"
else
  wait "$second"
  status=$?
  if [ "$status" -ne 0 ]; then ok "the second start ends with status $status"; else fail "the second start ended with 0"; fi
fi
check "the first window still runs" kill -0 "$first"

kill -KILL "$first"
wait "$first" 2>/dev/null
"$velmora" >"$work/third.log" 2>&1 &
first=$!
check "a start after a killed window opens its window" "$status_of_window" wait "Hazır   ver:.*"
summary single_instance
