#!/usr/bin/env bash
# Kavilo.EXE under Wine on its own Xvfb server (1024 x 768, no window manager, so windows land where
# they are placed): the windows' places and sizes, a click in the list, Exit; the audio library's calls
# and Play through the file type's association, with stand-ins that record what they were given.
#   windows.sh KAVILO.EXE FIXTURES WINE.SH FAKE-SONVEK.DLL RECORDER.EXE WINDOWCOMMAND.EXE
set -uo pipefail
exe=$1 fixtures=$2 wine=$3 fakeSonvek=$4 recorder=$5 windowCommand=$6
source "$(dirname "$0")/screen.sh"
calls() { tr -d '\r' < "$work/calls.txt" 2>/dev/null | paste -sd'|'; }

root=$work/Disc
mkdir -p "$root/Filme"
cp "$exe" "$root/Kavilo.EXE"
cp "$fixtures/big.jpg" "$root/Filme/Mit Bild.jpg"
printf 'Ein Sommer\r\nam See\r\n' > "$root/Filme/Mit Bild.txt"
printf '[Videos]\r\nMit Bild=Filme\\Mit Bild.avi\r\nOhne Bild=Filme\\Ohne Bild.avi\r\n[PictureOptions]\r\nWidth=704\r\n' \
  > "$root/Kavilo.INI"
startScreen
bash "$wine" "$root/Kavilo.EXE" &
player=$!

# The panel at the foot of the screen; the picture 704 wide, centred above it.
waitFor Control "236 642 552 116"
waitFor Kavilo "160 57 704 528"
sleep 0.5
check "the picture" yes "$(near 985a61 "$(pixel 512 321)")"   # the middle of the gradient
# The second entry has no picture: the placeholder, 640 x 480, with its red notice.
xdotool mousemove 300 681 click 1
waitFor Kavilo "192 81 640 480"
sleep 0.5
check "the placeholder" yes "$(hasColour 192 81 640 480 ff0000)"
# Enter makes the picture full size and hides the panel; Escape ends it.
xdotool mousemove 300 668 click 1
waitFor Kavilo "160 57 704 528"
xdotool key Return
waitFor Kavilo "0 0 1024 768"
check "no panel in full size" "" "$(geometry Control)"
# Wine gives the keyboard to a window without a frame only at a click (Windows at SetForegroundWindow);
# in full size a click shows the panel again.
xdotool mousemove 512 300 click 1
waitFor Control "236 642 552 116"
xdotool key Escape
waitFor Kavilo "160 57 704 528"
waitFor Control "236 642 552 116"
# Info shows the entry's text in white on black over the picture; a second press brings the picture back.
infoShown() { echo "$(hasColour 160 57 704 528 ffffff) $(pixel 512 321)"; }
pictureAt() { near 985a61 "$(pixel "$1" "$2")"; }
xdotool mousemove 695 705 click 1
eventually "the info text" "yes 000000" 30 infoShown
xdotool mousemove 695 705 click 1
eventually "the picture again" yes 30 pictureAt 512 321
# The buttons take no focus: after a click on one, the arrows still move the list.
xdotool key Down
waitFor Kavilo "192 81 640 480"
xdotool key Up
waitFor Kavilo "160 57 704 528"
# In full size, the message of a launch that fails (the entry's video is missing) comes above the
# picture; the Enter that closes it does not end full size.
xdotool key Return
waitFor Kavilo "0 0 1024 768"
xdotool mousemove 512 300 click 1
waitFor Control "236 642 552 116"
xdotool mousemove 586 705 click 1
eventually "the message above the picture" no 30 hasColour 412 334 200 100 985a61
xdotool key Return
eventually "the message gone" yes 30 pictureAt 512 384
check "still full size" "0 0 1024 768" "$(geometry Kavilo)"
xdotool mousemove 512 300 click 1
waitFor Control "236 642 552 116"
xdotool key Escape
waitFor Kavilo "160 57 704 528"
# Minimized and restored from the task bar, and by the panel's Minimize: the panel, which has no button
# of its own, goes and comes back with the picture. Without a window manager Wine leaves a minimized
# window on the screen, so the picture window's state is asked of Windows.
stateOf() { winRun "$windowCommand" "$1" state | tr -d '\r'; }
winRun "$windowCommand" KaviloMainForm minimize
waitFor Control ""
check "the picture window minimized" minimized "$(stateOf KaviloMainForm)"
winRun "$windowCommand" KaviloMainForm restore
waitFor Kavilo "160 57 704 528"
waitFor Control "236 642 552 116"
check "the picture window restored" shown "$(stateOf KaviloMainForm)"
xdotool mousemove 743 679 click 1
waitFor Control ""
check "Minimize" minimized "$(stateOf KaviloMainForm)"
winRun "$windowCommand" KaviloMainForm restore
waitFor Kavilo "160 57 704 528"
waitFor Control "236 642 552 116"
# Moved to a display of 150 %: the panel takes the size Windows suggests and its list and buttons grow
# by half from their places; back at 100 % all is as before.
children() { winRun "$windowCommand" KaviloFormControl children | tr -d '\r' | paste -sd'|'; }
atHundred=$(children)
winRun "$windowCommand" KaviloFormControl dpi 96 144
waitFor Control "236 642 828 174"
check "the controls at 150 %" "17 30 435 158|468 69 584 120|593 69 651 120|660 69 719 120|732 69 791 120" "$(children)"
[ -n "${KAVI_SHOTS:-}" ] && import -window root "$KAVI_SHOTS/dpi-changed.png"
winRun "$windowCommand" KaviloFormControl dpi 144 96
waitFor Control "236 642 552 116"
check "the controls at 100 % again" "$atHundred" "$(children)"
# Exit ends the program.
xdotool mousemove 743 705 click 1
for _ in $(seq 1 80); do kill -0 "$player" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$player" 2>/dev/null; then echo "FAIL Exit: the player still runs"; fail=1; else echo "ok   Exit"; player=""; fi

# Second start: the audio plays from the start, Play launches the entry through its file type and stops
# the audio. The target's name holds blanks; it must reach the program as one argument.
winroot="Z:$(echo "$root" | tr / '\\')"
cp "$fakeSonvek" "$root/Sonvek.dll"
cp "$fixtures/small.bmp" "$root/aSkin.bmp"
# A name no code page of Windows but Unicode holds: the menu is UTF-8, the library gets it through PlayFileW.
printf 'RIFF' > "$root/Песня 日本.wav"
printf 'clip' > "$root/Filme/Mit Bild.kavitest"
printf '\xef\xbb\xbf[Media]\r\nAutoPlayFile=Песня 日本.wav\r\nTimeOut=7\r\n[Videos]\r\nMit Bild=Filme\\Mit Bild.kavitest\r\n' \
  > "$root/Kavilo.INI"
export KAVI_FAKE_SONVEK_LOG=$work/calls.txt KAVI_RECORD_FILE=$work/started.txt
winrecorder="Z:$(echo "$(realpath "$recorder")" | tr / '\\')"
WINEPREFIX=$KAVI_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 reg add 'HKCR\.kavitest' /ve /d kavitest.file /f >/dev/null
WINEPREFIX=$KAVI_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 reg add 'HKCR\kavitest.file\shell\open\command' /ve \
  /d "\"$winrecorder\" \"%1\"" /f >/dev/null
bash "$wine" "$root/Kavilo.EXE" &
player=$!
waitFor Control "236 642 552 116"
sleep 0.5
check "the skin of the root" 2080c0 "$(pixel 531 662)"
check "audio at start" "Init|PlayFileW $winroot\\Песня 日本.wav 7" "$(calls)"
xdotool mousemove 586 705 click 1
for _ in $(seq 1 80); do [ -s "$work/started.txt" ] && break; sleep 0.25; done
check "Play" "\"$winrecorder\" \"$winroot\\Filme\\Mit Bild.kavitest\"" "$(tr -d '\r' < "$work/started.txt" 2>/dev/null)"
check "audio after Play" "Init|PlayFileW $winroot\\Песня 日本.wav 7|CloseFile" "$(calls)"

# Third start: "Find Tool" scans the registry for the video types' handlers; the program chosen gets
# the target as one argument. The same program twice and a value that is no string list it once.
stopWine; wait "$player" 2>/dev/null; player=""
rm -f "$work/started.txt"
reg() { WINEPREFIX=$KAVI_WINEPREFIX WINEDEBUG=-all /usr/lib/wine/wine64 reg "$@" >/dev/null 2>&1; }
for ext in .AVI .DIVX .MPG .MPEG .VOB .PVA .XVID; do reg delete "HKCR\\$ext" /f; done
mkdir -p "$KAVI_WINEPREFIX/drive_c/0"
cp "$recorder" "$KAVI_WINEPREFIX/drive_c/0/tool.exe"
reg add 'HKCR\.avi' /ve /d kavi.video /f
reg add 'HKCR\.mpg' /ve /d kavi.video /f
reg add 'HKCR\kavi.video\shell\open\command' /ve /d '"C:\0\tool.exe" /play "%1"' /f
reg add 'HKCR\kavi.video\shell\play\command' /ve /d 'c:\0\TOOL.EXE %1' /f
reg add 'HKCR\kavi.video\shell\play\command' /v odd /t REG_DWORD /d 1 /f
printf 'clip' > "$root/Filme/Mit Bild.avi"
printf '[Videos]\r\nMit Bild=Filme\\Mit Bild.avi\r\n' > "$root/Kavilo.INI"
bash "$wine" "$root/Kavilo.EXE" &
player=$!
waitFor Control "236 642 552 116"
xdotool mousemove 650 679 click 1
waitFor "Found Video Tools" "359 289 305 190"
xdotool mousemove 387 319 click 1 sleep 0.5
selected=$(pixel 500 319)
xdotool mousemove 387 332 click 1 sleep 0.5
check "one program listed" "$selected c0c0c0" "$(pixel 500 319) $(pixel 500 332)"   # no second row to select
xdotool mousemove 534 456 click 1
waitFor "Found Video Tools" ""
xdotool mousemove 586 705 click 1
for _ in $(seq 1 80); do [ -s "$work/started.txt" ] && break; sleep 0.25; done
check "Play with the tool" "\"C:\\0\\tool.exe\" \"$winroot\\Filme\\Mit Bild.avi\"" "$(tr -d '\r' < "$work/started.txt" 2>/dev/null)"

# Fourth start: the thumbnail browser of 30 entries, one picture broken and one missing; the keys move
# the selection, whose file the title names and the panel plays.
stopWine; wait "$player" 2>/dev/null; player=""
rm -f "$work/started.txt"
{
  printf '[Videos]\r\n'
  for i in $(seq -w 1 30); do printf 'Clip%s=Filme\\Clip%s.kavitest\r\n' "$i" "$i"; done
} > "$root/Kavilo.INI"
for i in $(seq -w 1 30); do
  printf 'clip' > "$root/Filme/Clip$i.kavitest"
  [ "$i" -le 28 ] && cp "$fixtures/big.jpg" "$root/Filme/Clip$i.jpg"
done
cp "$fixtures/text.jpg" "$root/Filme/Clip29.jpg"
bash "$wine" "$root/Kavilo.EXE" &
player=$!
waitFor Control "236 642 552 116"
xdotool mousemove 650 705 click 1
# The browser selects the panel's entry at once, and its title names that entry's file.
browser="Double click do run file :  Clip01.kavitest"
box=""
for _ in $(seq 1 120); do box=$(geometry "$browser"); [ -n "$box" ] && break; sleep 0.25; done
sleep 0.5
check "the browser instead of the picture" "yes " "$([ -n "$box" ] && echo yes) $(geometry Kavilo)"
read -r bx by bw bh <<< "${box:-0 0 1 1}"
check "captions and the selection frame" "yes yes" "$(hasColour "$bx" "$by" "$bw" "$bh" ffffff) $(hasColour "$bx" "$by" "$bw" "$bh" 0000ff)"
[ -n "${KAVI_SHOTS:-}" ] && import -window root "$KAVI_SHOTS/browser-100.png"
titled() { # the window named so appears within 15 s
  for _ in $(seq 1 60); do [ -n "$(geometry "$1")" ] && { echo yes; return; }; sleep 0.25; done
  echo no
}
xdotool key Right
check "Right selects the next" yes "$(titled "Double click do run file :  Clip02.kavitest")"
# Down from the first column: the entry below; from further right: the one after it.
xdotool key Home Down
check "Down from the left" yes "$(titled "Double click do run file :  Clip05.kavitest")"
xdotool key Home Right Down
check "Down from further right" yes "$(titled "Double click do run file :  Clip07.kavitest")"
xdotool key End
check "End selects the last" yes "$(titled "Double click do run file :  Clip30.kavitest")"
sleep 0.5
read -r bx by bw bh <<< "$(geometry "Double click do run file :  Clip30.kavitest")"
check "missing and broken pictures" "yes yes" "$(hasColour "$bx" "$by" "$bw" "$bh" ffff00) $(hasColour "$bx" "$by" "$bw" "$bh" ff0000)"
xdotool key Return
waitFor Kavilo "0 0 1024 768"
xdotool mousemove 512 300 click 1
waitFor Control "236 642 552 116"
xdotool key Escape
waitFor Kavilo ""
check "back to the browser" yes "$(titled "Double click do run file :  Clip30.kavitest")"
# The browser carries the program's task bar button while it is up: Minimize takes it and the panel
# away, restoring it brings both back.
xdotool mousemove 743 679 click 1
waitFor Control ""
check "Minimize with the browser" minimized "$(winRun "$windowCommand" KaviloFormListView state | tr -d '\r')"
winRun "$windowCommand" KaviloFormListView restore
waitFor Control "236 642 552 116"
check "the browser restored" yes "$(titled "Double click do run file :  Clip30.kavitest")"
check "the picture window stays hidden" hidden "$(winRun "$windowCommand" KaviloMainForm state | tr -d '\r')"
# A double click on a thumbnail (the broken one, found by its red notice) plays that entry, through the
# panel that follows the browser.
import -window root "$work/screen.png"
red=$(convert "$work/screen.png" txt:- | awk '/#FF0000/{split($1, p, /[,:]/); print p[1], p[2]; exit}')
xdotool mousemove ${red:-0 0} click --repeat 2 --delay 80 1
for _ in $(seq 1 80); do [ -s "$work/started.txt" ] && break; sleep 0.25; done
check "a double click plays the thumbnail's entry" "\"$winrecorder\" \"$winroot\\Filme\\Clip29.kavitest\"" \
  "$(tr -d '\r' < "$work/started.txt" 2>/dev/null)"

# Konfig mode ("-k", as the configurator starts the player): the browser's size inside its frame goes
# into the menu file at the end, and nothing else of the file changes.
stopWine; wait "$player" 2>/dev/null; player=""
printf '[Videos]\r\nClip01=Filme\\Clip01.kavitest\r\n[FormListView]\r\nThumpAutoSize=0\r\n' > "$root/Kavilo.INI"
bash "$wine" "$root/Kavilo.EXE" -k &
player=$!
waitFor Control "236 642 552 116"
xdotool mousemove 650 705 click 1
box=""
for _ in $(seq 1 120); do box=$(geometry "(Konfig Modus|Configuration mode):.*"); [ -n "$box" ] && break; sleep 0.25; done
read -r bx by bw bh <<< "${box:-0 0 0 0}"
xdotool mousemove 743 705 click 1
for _ in $(seq 1 80); do kill -0 "$player" 2>/dev/null || break; sleep 0.25; done
player=""
check "Konfig mode keeps the size" \
  "$(printf '[Videos]|Clip01=Filme\\Clip01.kavitest|[FormListView]|ThumpAutoSize=0|Width=%s|Height=%s' "$bw" "$bh")" \
  "$(tr -d '\r' < "$root/Kavilo.INI" | paste -sd'|')"

# Sixth start: without a menu file the program says so and ends when the message is closed.
stopWine; wait "$player" 2>/dev/null; player=""
rm "$root/Kavilo.INI"
bash "$wine" "$root/Kavilo.EXE" &
player=$!
box=""
for _ in $(seq 1 120); do
  box=$(geometry Kavilo)
  [ -n "$box" ] && break
  sleep 0.25
done
check "a message instead of the windows" "yes" "$([ -n "$box" ] && [ -z "$(geometry Control)" ] && echo yes || echo "no: $box")"
# The keyboard to the box, as a desktop gives it to a new window: without a window manager the key
# would go where the last start left the focus.
for id in $(xdotool search --onlyvisible --name '^Kavilo$' 2>/dev/null); do xdotool windowfocus --sync "$id"; done
xdotool key Return
for _ in $(seq 1 80); do kill -0 "$player" 2>/dev/null || break; sleep 0.25; done
if kill -0 "$player" 2>/dev/null; then echo "FAIL the message ends the program"; fail=1; else echo "ok   the message ends the program"; player=""; fi
exit $fail
