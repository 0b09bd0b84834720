#!/usr/bin/env bash
# The windows of each player meet through their views header only: no window's file includes another
# window's header, so none can reach past the model into another one's controls.
#   forms-apart.sh SOURCE-ROOT
set -uo pipefail
root=$1
forms="Control Main UnitListView UnitMessage UnitShell"
fail=0
for player in player player-win32; do
  for form in $forms; do
    for file in "$root/$player/$form.h" "$root/$player/$form.cpp"; do
      [ -f "$file" ] || { echo "FAIL missing $file"; fail=1; continue; }
      for other in $forms; do
        [ "$other" = "$form" ] && continue
        if grep -n "#include \"$player/$other.h\"" "$file"; then
          echo "FAIL ${file#$root/} includes $player/$other.h"
          fail=1
        fi
      done
    done
  done
done
[ $fail = 0 ] && echo "the windows of both players include no other window's header"
exit $fail
