#!/usr/bin/env bash
# Kavilo.EXE carries its manifest (themed controls, the display's scale, long paths, the Windows versions,
# no elevation) and a version that Explorer and the Task Manager show.
#   resources.sh KAVILO.EXE VERSION
set -uo pipefail
exe=$1 version=$2
fail=0
manifest=$(wrestool -x --raw -t 24 -n 1 "$exe" 2>/dev/null)
for want in 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' '>PerMonitorV2, PerMonitor<' \
            '>true/pm<' '>true</longPathAware>' 'level="asInvoker"' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
  case "$manifest" in
    *"$want"*) echo "ok   manifest: $want" ;;
    *) echo "FAIL manifest lacks $want"; fail=1 ;;
  esac
done
# The version's texts are UTF-16: each value follows its key.
info=$(wrestool -x --raw -t 16 "$exe" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 -c | tr '\0' '\n' | tr -s '\n' | tr -d '\r')
for pair in "FileDescription=Kavilo – Menü der Disc" "ProductName=Kavilo" "FileVersion=$version" \
            "ProductVersion=$version" "OriginalFilename=Kavilo.EXE"; do
  key=${pair%%=*} value=${pair#*=}
  got=$(printf '%s\n' "$info" | grep -a -A1 "${key}$" | tail -n1)
  [ "$got" = "$value" ] && echo "ok   $key: $got" || { echo "FAIL $key: expected $value, got $got"; fail=1; }
done
# Not through a pipe: grep -q leaves at the first match, and the rest of printf's lines would meet a
# closed pipe, which pipefail counts as a failure.
grep -aq '^© ' <<< "$info" && echo "ok   LegalCopyright" || { echo "FAIL no copyright"; fail=1; }
exit $fail
