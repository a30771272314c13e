# shellcheck shell=bash
# Pass and fail bookkeeping for the shell tests; source it, then end with
# `summary` (optionally naming the test), whose status is the test's.
failures=0 passed=0
ok() { echo "ok   $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
check() {  # check WHAT COMMAND...: passes when COMMAND succeeds
  local what=$1 out
  shift
  if out=$("$@" 2>&1); then ok "$what"; else fail "$what: $out"; fi
}
summary() {
  echo "${1:+$1: }$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
}
