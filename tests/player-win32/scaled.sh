#!/usr/bin/env bash
# Kavilo.EXE under Wine at 200 % (LogPixels 192, in a prefix of its own) on a 2048 x 1536 screen: every
# size and margin is twice that at 100 % and the places follow from them, as the same disc at 100 %
# (windows.sh) shows them on 1024 x 768.
#   scaled.sh KAVILO.EXE FIXTURES WINE.SH   (KAVI_WINEPREFIX: the prefix of its own)
set -uo pipefail
exe=$1 fixtures=$2 wine=$3
SCREEN=2048x1536 source "$(dirname "$0")/screen.sh"
SCREEN=2048x1536

root=$work/Disc
mkdir -p "$root/Filme"
cp "$exe" "$root/Kavilo.EXE"
cp "$fixtures/big.jpg" "$root/Filme/Mit Bild.jpg"
printf '[Videos]\r\nMit Bild=Filme\\Mit Bild.avi\r\nOhne Bild=Filme\\Ohne Bild.avi\r\n[PictureOptions]\r\nWidth=704\r\n' \
  > "$root/Kavilo.INI"
# The display's scale goes into the prefix once it is whole (as wine.sh makes it), before any start.
mkdir -p "$KAVI_WINEPREFIX"
if [ ! -e "$KAVI_WINEPREFIX/.kavi-ready" ]; then
  WINEPREFIX=$KAVI_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
  WINEPREFIX=$KAVI_WINEPREFIX /usr/lib/wine/wineserver -w
  touch "$KAVI_WINEPREFIX/.kavi-ready"
fi
WINEPREFIX=$KAVI_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
  /t REG_DWORD /d 192 /f >/dev/null
WINEPREFIX=$KAVI_WINEPREFIX /usr/lib/wine/wineserver -w
startScreen
bash "$wine" "$root/Kavilo.EXE" &
player=$!

# 100 %: the panel 552 x 116 at 236 642, the picture 704 x 528 at 160 57.
waitFor Control "472 1284 1104 232" 120
waitFor Kavilo "320 114 1408 1056"
sleep 0.5
check "the picture" yes "$(near 985a61 "$(pixel 1024 642)")"
[ -n "${KAVI_SHOTS:-}" ] && import -window root "$KAVI_SHOTS/scaled-200.png"
# The second entry, twice as far into the list: the placeholder, 1280 x 960, with its red notice.
xdotool mousemove 600 1362 click 1
waitFor Kavilo "384 162 1280 960"
sleep 0.5
check "the placeholder" yes "$(hasColour 384 162 1280 960 ff0000)"
# The labels of the button panel where twice their places put them: Full Size makes the picture whole.
xdotool mousemove 600 1336 click 1
waitFor Kavilo "320 114 1408 1056"
xdotool mousemove 1168 1358 click 1
waitFor Kavilo "0 0 2048 1536"
exit $fail
