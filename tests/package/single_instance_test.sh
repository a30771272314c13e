#!/usr/bin/env bash
# One window for each settings file. A second start with the same settings file,
# however it is spelled and whatever its environment (a trailing "/", a linked
# folder, no runtime folder, --settings naming it), says in the error box that
# Velmora already runs and where its lock is, and ends once the box is closed,
# leaving the first window as it was. A window killed without a chance to clean up
# does not keep the next start out, whatever its lock file holds. A lock that
# cannot be taken keeps the window from opening. A window on another settings file
# (--settings) opens beside the first, and its caption and its lines in the record
# name that file. Runs on a display and session bus of its own (see
# CMakeLists.txt) and reads the windows through the accessibility bus.
#   single_instance_test.sh VELMORA
set -uo pipefail
velmora=$1
# shellcheck source=tests/package/checks.sh
. "$(dirname "$0")/checks.sh"
# shellcheck source=tests/package/window_test.sh
. "$(dirname "$0")/window_test.sh"
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
mkdir -m 700 "$XDG_CONFIG_HOME" "$work/other"
ln -s config "$work/linked"

settings=$work/config/Velmora.ini
other=$work/other/ikinci.ini
record=$XDG_STATE_HOME/velmora/velmora.log
# A text as a regular expression that matches it alone.
# shellcheck disable=SC2001,SC2016  # each special character escaped; the quotes are sed's
literal() { sed 's/[].[\*^$()+?{|]/\\&/g' <<<"$1"; }
already_runs() {
  echo "Velmora already runs with the settings file $(literal "$1"): another window holds $(literal "$1.lock")\."
}

# opens WHAT COMMAND...: COMMAND (run through env) opens a window that reaches
# its first status; leaves its process id in $opened.
opens() {
  local what=$1
  shift
  env "$@" >>"$work/windows.log" 2>&1 &
  opened=$!
  pids+=("$opened")
  check "$what opens its window" "$status_of_window" wait "Hazır   ver:.*"
}

# refused WHAT PATTERN COMMAND...: COMMAND (run through env) shows a box whose text
# matches PATTERN, opens no window, and ends with a status other than 0 once the box
# is closed.
refused() {
  local what=$1 pattern=$2
  shift 2
  env "$@" >>"$work/refused.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  check "$what: a box says why" "$status_of_window" wait "$pattern" press OK
  # Polled, with a generous bound: the box has closed and the program ends on its own.
  for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$what: the start ends after its box"
    kill "$pid"
  else
    wait "$pid"
    local status=$?
    if [ "$status" -ne 0 ]; then ok "$what: ends with status $status"; else fail "$what: ended with 0"; fi
  fi
}

opens "the first start" "$velmora"
first=$opened
check "the default settings file's window has the plain caption" \
  "$status_of_window" caption "[^ ]+ otomatik teklif"
refused "a second start" "$(already_runs "$settings")" "$velmora"
refused "a start with a trailing / in XDG_CONFIG_HOME" "$(already_runs "$settings")" \
  XDG_CONFIG_HOME="$work/config/" "$velmora"
refused "a start through a linked configuration folder" "$(already_runs "$settings")" \
  XDG_CONFIG_HOME="$work/linked" "$velmora"
refused "a start without a runtime folder" "$(already_runs "$settings")" -u XDG_RUNTIME_DIR "$velmora"
refused "a start with --settings naming the default file" "$(already_runs "$settings")" \
  "$velmora" --settings "$work/linked/../config/Velmora.ini"
check "the first window still runs" kill -0 "$first"

# The lock goes with the process; the number of a live process written into every
# lock file it left (as when the number has been given to another process since)
# changes nothing.
kill -KILL "$first"
wait "$first" 2>/dev/null
while IFS= read -r -d '' lock; do echo $$ >"$lock"; done < <(find "$work" -name '*.lock' -type f -print0)
opens "a start after a killed window" "$velmora"

"$velmora" --settings "$other" >>"$work/windows.log" 2>&1 &
pids+=($!)
check "a start on another settings file opens a window whose caption names the file" \
  "$status_of_window" caption "[^ ]+ otomatik teklif \(ikinci\.ini\)"
named_in_record() {
  for _ in $(seq 600); do
    grep -qP "^[0-9-]+ [0-9:]+\t$(literal "$other")\tHazır   ver:" "$record" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
check "its lines in the record name its file" named_in_record
check "the default window's lines name none" grep -qP "^[0-9-]+ [0-9:]+\tHazır   ver:" "$record"
refused "a second start on the other settings file" "$(already_runs "$other")" \
  "$velmora" --settings "$work/other/./ikinci.ini"

# Nothing but a lock file of the user's own in the lock's place: no window at all.
kill "${pids[@]}" 2>/dev/null
wait 2>/dev/null
rm -f "$settings.lock"
mkdir "$settings.lock"
refused "a start whose lock cannot be taken" \
  "Velmora cannot lock the settings file $(literal "$settings") \($(literal "$settings.lock")\): .*" "$velmora"
summary single_instance
