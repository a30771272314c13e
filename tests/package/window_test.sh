# shellcheck shell=bash
# What the tests of windows on a display of their own share; source it after
# checks.sh. Sets $work, a folder gone when the test ends, as are the processes
# whose ids the test adds to $pids; a runtime folder of the test's own; and
# $status_of_window, the tool that reads and presses the windows.
# shellcheck disable=SC2034  # read by the tests that source this
status_of_window=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../tools/window_status.py
work=$(realpath "$(mktemp -d)")
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The accessibility bus, started by the session bus on first use, keeps its socket
# in the runtime folder: this test's own, not the user's, where another test run at
# the same time would take it over.
dbus-update-activation-environment XDG_RUNTIME_DIR
