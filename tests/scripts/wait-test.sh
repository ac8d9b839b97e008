#!/usr/bin/env bash
# wait-test.sh WAIT_SH: the scripts' one wait (scripts/lib/wait.sh) waits for
# a state, gives up at its limit, gives up at once when the process it
# watches has ended, yet succeeds when that end is the state waited for, and
# leaves the caller's variables to the command it runs.
set -euo pipefail
source "$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS FAILURE WAIT_ARGS...: wait_for ends with STATUS, having said FAILURE (when not 0).
expect() {
  local want="$1" said="$2" status=0
  shift 2
  wait_failure=""
  wait_for "$@" || status=$?
  [ "$status" -eq "$want" ] || fail "wait_for $*: status $status, not $want ($wait_failure)"
  [ "$want" -eq 0 ] || [ "$wait_failure" = "$said" ] || fail "wait_for $*: said '$wait_failure', not '$said'"
}

# A state that comes later: a file another process writes.
(sleep 0.5; : > "$work/ready") &
writer=$!
expect 0 "" "the file" test -e "$work/ready"
wait "$writer"

# A state that never comes: given up at the limit, not long after it.
start=$SECONDS
expect 1 "gave up waiting for nothing" --limit 2 nothing false
[ $((SECONDS - start)) -le 4 ] || fail "the wait with a limit of 2 s took $((SECONDS - start)) s"

# The command runs in the caller's shell and sees the caller's variables,
# whatever their names.
found="" end=kept what=kept limit=kept
look() { found="$end $what $limit"; }
expect 0 "" "the variables" look
[ "$found" = "kept kept kept" ] || fail "the command saw '$found' for the caller's end, what and limit"

# A watched process that has ended stops a wait at once...
sleep 30 &
sleeper=$!
kill "$sleeper"; wait "$sleeper" || true
wait_watch "$sleeper" "the sleeper"
start=$SECONDS
expect 2 "the sleeper ended while waiting for the file" "the file" test -e "$work/never"
[ $((SECONDS - start)) -le 2 ] || fail "a wait on an ended process took $((SECONDS - start)) s"
# ...but a state that has come by then still counts: the command is tried
# once more after the end is seen (here it holds from its second try on).
tries=0
second_try() { tries=$((tries + 1)); [ "$tries" -ge 2 ]; }
expect 0 "" "the end" second_try
wait_watch
expect 1 "gave up waiting for the file" --limit 1 "the file" test -e "$work/never"

[ "$failures" -eq 0 ] || exit 1
echo "wait_for keeps to its word"
