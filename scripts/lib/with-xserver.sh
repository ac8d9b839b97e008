#!/usr/bin/env bash
# Runs one command on a private X server of its own, and ends the server
# after it (see xserver.sh beside this file):
#   with-xserver.sh [--wm] [--screen WxHxD] [--] COMMAND [ARG...]
# Exits with the command's status, or 1 when the server cannot start.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) options+=("$1") ;;
    --screen) options+=("$1" "$2"); shift ;;
    --) shift; break ;;
    *) break ;;
  esac
  shift
done
[ $# -gt 0 ] || { echo "usage: with-xserver.sh [--wm] [--screen WxHxD] [--] COMMAND [ARG...]" >&2; exit 2; }
xserver_start "${options[@]}"
status=0
"$@" || status=$?
xserver_stop
exit "$status"
