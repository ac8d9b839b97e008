# Waiting for a state in scripts and tests, sourced by bash:
#
#   source scripts/lib/wait.sh
#   wait_watch PID NAME                  # optional, once the program runs
#   wait_for [--limit SECONDS] WHAT COMMAND [ARG...] || fail "$wait_failure"
#
# wait_for runs COMMAND in the calling shell every tenth of a second until it
# succeeds, and then returns 0: a wait is for a state, never for a time. It
# gives up after SECONDS (60 by default, far beyond what a state takes on a
# loaded machine) and returns 1. After wait_watch it also gives up as soon as
# process PID has ended, and returns 2; COMMAND is tried once more first, so
# that a wait for that very end succeeds. Either way wait_failure then says
# what was waited for: "gave up waiting for WHAT" or "NAME ended while waiting
# for WHAT". What a failed wait means is the caller's to say. wait_watch
# without a PID stops the watch.

wait_failure=""
_kw_wait_pid=""
_kw_wait_name=""

wait_watch() {  # wait_watch [PID NAME]
  _kw_wait_pid="${1:-}"
  _kw_wait_name="${2:-}"
}

wait_for() {  # wait_for [--limit SECONDS] WHAT COMMAND [ARG...]
  # The names of its own variables cannot hide the caller's from COMMAND.
  local _kw_wait_limit=60 _kw_wait_what _kw_wait_end
  if [ "$1" = --limit ]; then _kw_wait_limit="$2"; shift 2; fi
  _kw_wait_what="$1"
  shift
  _kw_wait_end=$((SECONDS + _kw_wait_limit))
  until "$@"; do
    if [ -n "$_kw_wait_pid" ] && ! kill -0 "$_kw_wait_pid" 2> /dev/null; then
      "$@" && return 0
      wait_failure="$_kw_wait_name ended while waiting for $_kw_wait_what"
      return 2
    fi
    if [ "$SECONDS" -ge "$_kw_wait_end" ]; then
      wait_failure="gave up waiting for $_kw_wait_what"
      return 1
    fi
    sleep 0.1
  done
}
