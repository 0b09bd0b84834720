#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix of its own (KAVI_WINEPREFIX, default beside the
# program) and ends the Wine server afterwards, so that nothing of Wine outlives the run.
#   tools/wine.sh PROGRAM.exe [ARGS...]
set -uo pipefail
wine=/usr/lib/wine/wine64      # where Debian's wine64 package puts the loader
program=$(realpath "$1")
shift
export WINEPREFIX=${KAVI_WINEPREFIX:-$(dirname "$program")/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}   # no offer to install Mono or Gecko
mkdir -p "$WINEPREFIX"
# A prefix is made whole before first use: a program started while Wine still registers its own
# components (the picture codecs among them) finds them missing, and so would every later run.
if [ ! -e "$WINEPREFIX/.kavi-ready" ]; then
  "$wine" wineboot -i >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w
  touch "$WINEPREFIX/.kavi-ready"
fi
"$wine" "$program" "$@"
rc=$?
# -k returns before the server is gone; the next run would connect to the dying server and die with it.
/usr/lib/wine/wineserver -k 2>/dev/null || true
timeout 60 /usr/lib/wine/wineserver -w 2>/dev/null || true
exit $rc
