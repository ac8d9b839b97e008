# A private X server for scripts and tests, sourced by bash:
#
#   source scripts/lib/xserver.sh
#   xserver_start [--wm] [--screen WxHxD]   # Xvfb (and openbox with --wm); exports DISPLAY
#   ...                                      # anything that needs the display
#   xserver_stop                             # ends both and waits until they are gone
#
# or, for one command:  bash scripts/lib/with-xserver.sh [--wm] [--screen WxHxD] [--] COMMAND [ARG...]
#
# The server picks its own display number and tells it back (-displayfd), so
# servers started side by side never race for one; a free number found by
# looking for lock files can be taken by another server between the look and
# the start.
#
# Both programs end when the shell that started them ends, however it ends
# (a normal exit, an error under set -e, a signal, even SIGKILL): the kernel
# sends them SIGTERM when their parent goes (setpriv --pdeathsig), and Xvfb
# removes its lock file and socket on SIGTERM. So xserver_start needs no trap
# of the caller's, and a caller's own EXIT trap stays its own; xserver_stop is
# for callers that want them gone before they go on. Call xserver_start in
# the shell that lives as long as the display is needed, not in $(...) or a
# pipeline, whose subshell would take the server with it at once.
#
# xserver_start returns non-zero, having said why on stderr, when Xvfb or
# the window manager cannot start. The screen defaults to 1280x1024x24. The
# server does not reset when its last client leaves (-noreset), so that
# programs coming and going one after the other each find it as the last one
# left it.
#
# --wm starts openbox and returns once it manages windows: openbox's --startup
# command runs only after it has taken over the screen and the windows on it,
# while its _NET_SUPPORTING_WM_CHECK is set before that, too early to map a
# window that must be framed.
#
# Set after xserver_start: DISPLAY, KW_XSERVER_PID, KW_XSERVER_WM_PID (empty
# without --wm).

KW_XSERVER_PID=""
KW_XSERVER_WM_PID=""
# The window manager's stdout, kept open while it runs: it must never write
# into a pipe with no reader.
_kw_xserver_wm_fd=""
# How long a start may take before it counts as failed: long, because a
# loaded machine can be slow, and a start that fails outright is seen at once.
KW_XSERVER_START_LIMIT="${KW_XSERVER_START_LIMIT:-120}"

xserver_start() {
  local screen=1280x1024x24 wm=no log fd number line
  while [ $# -gt 0 ]; do
    case "$1" in
      --wm) wm=yes ;;
      --screen) screen="$2"; shift ;;
      *) echo "xserver_start: unknown argument $1" >&2; return 2 ;;
    esac
    shift
  done
  if [ -n "$KW_XSERVER_PID" ]; then echo "xserver_start: a server is running already" >&2; return 2; fi
  for tool in Xvfb setpriv; do
    command -v "$tool" > /dev/null || { echo "xserver_start: $tool missing" >&2; return 1; }
  done

  # The log is read only when the start fails; it is unlinked at once after
  # a good start, and Xvfb's later messages go nowhere.
  log="$(mktemp "${TMPDIR:-/tmp}/kw-xvfb.XXXXXX")"
  # Xvfb writes the display number to fd 3, then closes it: the read below
  # blocks until the server accepts connections, or ends early when it dies.
  exec {fd}< <(exec setpriv --pdeathsig TERM \
                 Xvfb -displayfd 3 -screen 0 "$screen" -noreset -nolisten tcp 3>&1 > /dev/null 2> "$log")
  KW_XSERVER_PID=$!
  number=""
  read -r -t "$KW_XSERVER_START_LIMIT" -u "$fd" number || true
  exec {fd}<&-
  if ! [[ $number =~ ^[0-9]+$ ]]; then
    echo "Xvfb did not start: $(cat "$log")" >&2
    rm -f "$log"
    xserver_stop
    return 1
  fi
  rm -f "$log"
  export DISPLAY=":$number"

  [ "$wm" = yes ] || return 0
  command -v openbox > /dev/null || { echo "xserver_start: openbox missing" >&2; xserver_stop; return 1; }
  log="$(mktemp "${TMPDIR:-/tmp}/kw-openbox.XXXXXX")"
  # The startup command inherits openbox's stdout, the pipe read here.
  exec {_kw_xserver_wm_fd}< <(exec setpriv --pdeathsig TERM \
                                openbox --sm-disable --startup "echo kw-wm-ready" 2> "$log")
  KW_XSERVER_WM_PID=$!
  line=""
  while read -r -t "$KW_XSERVER_START_LIMIT" -u "$_kw_xserver_wm_fd" line; do
    [ "$line" != kw-wm-ready ] || break
  done
  if [ "$line" != kw-wm-ready ]; then
    echo "openbox did not start: $(cat "$log")" >&2
    rm -f "$log"
    xserver_stop
    return 1
  fi
  rm -f "$log"
}

# Ends the window manager, then the server, and waits for each: once this
# returns, the server's lock file and socket are gone.
xserver_stop() {
  local pid
  for pid in "$KW_XSERVER_WM_PID" "$KW_XSERVER_PID"; do
    [ -n "$pid" ] || continue
    kill -TERM "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done
  if [ -n "$_kw_xserver_wm_fd" ]; then exec {_kw_xserver_wm_fd}<&-; fi
  _kw_xserver_wm_fd=""
  KW_XSERVER_WM_PID=""
  KW_XSERVER_PID=""
}
