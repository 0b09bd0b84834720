#!/usr/bin/env bash
# Kavilo.EXE under Wine in a German, a Russian (code page 1251) and a Japanese (932) setup: a menu of
# names no single code page holds (UTF-8 with its mark) keeps every name, finds the picture and plays its
# file whatever Windows' own code page is; the disc lies below a folder "表示", whose first character's
# second byte in code page 932 is "\". The player's own messages come in German under a German user
# interface and in English under the others.
#   locales.sh KAVILO.EXE FIXTURES WINE.SH RECORDER.EXE
set -uo pipefail
exe=$1 fixtures=$2 wine=$3 recorder=$4
source "$(dirname "$0")/screen.sh"
locales="de_DE ru_RU ja_JP"

# The locales are made here, into the scratch folder: a fresh Debian has none but C.
mkdir -p "$work/locale"
for l in $locales; do
  localedef -i "$l" -f UTF-8 "$work/locale/$l.UTF-8" 2>/dev/null || [ -d "$work/locale/$l.UTF-8" ] ||
    { echo "FAIL the locale $l.UTF-8 cannot be made"; exit 1; }
done
export LOCPATH=$work/locale

root=$work/表示/Disc
clip="Отпуск в Сочи"
mkdir -p "$root/Фото" "$work/Leer"
cp "$exe" "$root/Kavilo.EXE"
cp "$exe" "$work/Leer/Kavilo.EXE"
cp "$fixtures/big.jpg" "$root/Фото/$clip.jpg"
printf 'clip' > "$root/Фото/$clip.kavitest"
printf 'clip' > "$root/Фото/日本の夏 🎉.kavitest"
printf '\xef\xbb\xbf[Videos]\r\n%s=Фото\\%s.kavitest\r\nÜbung 日本の夏 🎉=Фото\\日本の夏 🎉.kavitest\r\n[PictureOptions]\r\nWidth=704\r\n' \
  "$clip" "$clip" > "$root/Kavilo.INI"
winroot="Z:$(echo "$root" | tr / '\\')"
winrecorder="Z:$(echo "$(realpath "$recorder")" | tr / '\\')"
export KAVI_RECORD_FILE=$work/started.txt KAVI_PLAYER_TRACE="Z:$(echo "$work/trace.txt" | tr / '\\')"
WINEPREFIX=$KAVI_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 reg add 'HKCR\.kavitest' /ve /d kavitest.file /f >/dev/null
WINEPREFIX=$KAVI_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 reg add 'HKCR\kavitest.file\shell\open\command' /ve \
  /d "\"$winrecorder\" \"%1\"" /f >/dev/null
# The Wine that "reg" left running knows no display: the player would find no window driver in it.
stopWine
startScreen

pictureShown() { near 985a61 "$(pixel 512 321)"; }
for l in $locales; do
  rm -f "$work/started.txt" "$work/trace.txt"
  LC_ALL=$l.UTF-8 bash "$wine" "$root/Kavilo.EXE" &
  player=$!
  # Wine sets a prefix up anew for a locale it has not run in: minutes at the first start.
  waitFor Control "236 642 552 116" 240
  waitFor Kavilo "160 57 704 528"
  eventually "$l: the picture of $clip" yes 30 pictureShown
  [ -n "${KAVI_SHOTS:-}" ] && import -window root "$KAVI_SHOTS/$l.png"
  xdotool mousemove 586 705 click 1
  for _ in $(seq 1 80); do [ -s "$work/started.txt" ] && break; sleep 0.25; done
  check "$l: Play hands over the name whole" "\"$winrecorder\" \"$winroot\\Фото\\$clip.kavitest\"" \
    "$(tr -d '\r' < "$work/started.txt" 2>/dev/null)"
  check "$l: no message" "" "$(grep '^message' "$work/trace.txt" 2>/dev/null)"
  stopWine; wait "$player" 2>/dev/null; player=""

  # Without a menu the player says so, in the viewer's language.
  rm -f "$work/trace.txt"
  LC_ALL=$l.UTF-8 bash "$wine" "$work/Leer/Kavilo.EXE" &
  player=$!
  for _ in $(seq 1 480); do grep -q '^message' "$work/trace.txt" 2>/dev/null && break; sleep 0.25; done
  case $l in
    de_*) expected="Datei Kavilo.ini fehlt" ;;
    *) expected="The file Kavilo.ini is missing." ;;
  esac
  # For the documentation only: the box is drawn a moment after the trace.
  [ -n "${KAVI_SHOTS:-}" ] && sleep 3 && import -window root "$KAVI_SHOTS/message-$l.png"
  check "$l: the message in the viewer's language" "message	$expected" \
    "$(grep '^message' "$work/trace.txt" 2>/dev/null | head -1 | cut -d$'\r' -f1)"
  stopWine; wait "$player" 2>/dev/null; player=""
done
exit $fail
