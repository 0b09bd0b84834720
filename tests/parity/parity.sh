#!/usr/bin/env bash
# The two players side by side: the same disc roots, the same real actions (clicks, keys, drags through
# xdotool), each player on an X server of its own (1024 x 768, openbox), the Linux one natively and the
# Windows one under Wine. What each shows is written down and compared: the windows' places and sizes
# exactly, the picture by its mean difference (the two decoders and fonts differ a little), the texts
# they say and the files they hand to the launcher (through KAVI_PLAYER_TRACE), the shape of what the
# two players draw where a row of the parity list names it.
#   parity.sh LINUX-PLAYER KAVILO.EXE WINE.SH [FIXTURE ...]
set -uo pipefail
linuxPlayer=$1 windowsPlayer=$2 wine=$3
shift 3
only=("$@")
work=$(mktemp -d)
[ -n "${KAVI_PARITY_KEEP:-}" ] && work=$KAVI_PARITY_KEEP && rm -rf "$work" && mkdir -p "$work"
export KAVI_WINEPREFIX=${KAVI_WINEPREFIX:-$work/wineprefix}
pids=()
cleanup() {
  WINEPREFIX=$KAVI_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  [ -z "${KAVI_PARITY_KEEP:-}" ] && rm -rf "$work"
}
trap cleanup EXIT
fail=0
say() { echo "$*"; }
bad() { echo "FAIL $*"; fail=1; }

# ---- one X server with openbox per player
freeDisplay() {
  local n
  for n in $(seq 200 260); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then echo ":$n"; return; fi
  done
}
startServer() { # -> sets DISPLAY
  local d
  for _ in 1 2 3 4 5; do
    d=$(freeDisplay)
    # -noreset: a server resetting after its last client left refuses whoever connects meanwhile.
    Xvfb "$d" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 1 100); do DISPLAY=$d xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    if DISPLAY=$d xdpyinfo >/dev/null 2>&1; then break; fi
  done
  export DISPLAY=$d
  openbox >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
}

# ---- looking at the screen
winId() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
geometry() { # name-regex -> "X Y W H" of the client area, or "none"
  local id
  id=$(winId "$1")
  [ -z "$id" ] && { echo none; return; }
  xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
waitGeometry() { # name-regex expected -> waits up to 20 s for it, prints what is there
  local g=""
  for _ in $(seq 1 80); do
    g=$(geometry "$1")
    [ "$g" = "$2" ] && break
    sleep 0.25
  done
  echo "$g"
}
settle() { sleep "${1:-0.8}"; }
shot() { # file X Y W H: that part of the screen
  import -window root "$work/screen.png" 2>/dev/null && convert "$work/screen.png" -crop "$4x$5+$2+$3" +repage "$1"
}
pixel() { import -window root "$work/screen.png" 2>/dev/null && convert "$work/screen.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6 | tr A-F a-f; }

# ---- one player on one disc, observed step by step into $out
out="" trace="" panel="" player=""
note() { echo "$*" >> "$out"; }
panelAt() { # the panel's place; where it starts when it is not up (a step then fails on its own)
  for _ in $(seq 1 20); do
    panel=$(geometry '^Control$')
    [ "$panel" != none ] && return
    sleep 0.25
  done
  panel="236 642 552 116"
}
click() { xdotool mousemove --sync "$1" "$2" click 1; settle; }
row() { # the list's row N (0-based), clicked
  panelAt
  read -r px py _ <<< "$panel"
  click $((px + 60)) $((py + 20 + 13 * $1 + 6))
}
button() { # Play, List, Info, Exit
  local x
  case $1 in Play) x=48;; List) x=112;; Info) x=157;; Exit) x=205;; esac
  panelAt
  read -r px py _ <<< "$panel"
  click $((px + 302 + x)) $((py + 30 + 33))
}
key() { xdotool key "$1"; settle; }
minimizeAndRestore() { # step: Minimize on the panel, then the program's window activated as the task bar does
  local id
  id=$(winId "$2")
  panelAt
  read -r px py _ <<< "$panel"
  click $((px + 302 + 205)) $((py + 30 + 7))
  observe "$1minimized"
  xdotool windowactivate "$id" 2>/dev/null
  settle 1.5
  observe "$1restored"
}
observe() { # step: the windows and the picture
  local g
  g=$(geometry '^Kavilo$')
  note "$1 Kavilo $g"
  note "$1 Control $(geometry '^Control$')"
  # The browser has a frame of the window manager: Wine places it by Windows' own frame metrics, which
  # differ from openbox's by a pixel or two in height. Its top is compared apart, within 3 pixels.
  local b
  b=$(geometry '^Double click|^Konfig')
  if [ "$b" = none ]; then
    note "$1 browser none"
  else
    read -r bx by bw bh <<< "$b"
    note "$1 browser $bx _ $bw $bh"
    echo "$1 $by" >> "$out.tops"
  fi
  if [ "$g" != none ]; then
    read -r x y w h <<< "$g"
    # At full size the panel over the picture is left out: Wine marks a screen-sized window as full
    # screen for the window manager, whose full-screen layer then covers every other window; Windows
    # has no such layer. That the panel is up is told by its place above.
    [ "$w" = 1024 ] && [ "$h" = 768 ] && h=630
    shot "$out.$1.png" "$x" "$y" "$w" "$h"
  fi
}

startPlayer() { # platform root
  local platform=$1 root=$2
  rm -f "$root/Kavilo.EXE" "$trace"
  if [ "$platform" = linux ]; then
    cp "$linuxPlayer" "$root/Kavilo.EXE"
    chmod +x "$root/Kavilo.EXE"
    KAVI_PLAYER_TRACE=$trace QT_QPA_PLATFORM=xcb "$root/Kavilo.EXE" >/dev/null 2>&1 &
  else
    cp "$windowsPlayer" "$root/Kavilo.EXE"
    KAVI_PLAYER_TRACE="Z:$(echo "$trace" | tr / '\\')" bash "$wine" "$root/Kavilo.EXE" >/dev/null 2>&1 &
  fi
  player=$!
}
stopPlayer() {
  if [ -n "$(winId '^Control$')" ]; then button Exit; fi
  for _ in $(seq 1 40); do kill -0 "$player" 2>/dev/null || break; sleep 0.25; done
  kill "$player" 2>/dev/null
  if [ "${platform:-}" = windows ]; then
    # -k returns before the server is gone; the next player would meet the dying server.
    WINEPREFIX=$KAVI_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null
    WINEPREFIX=$KAVI_WINEPREFIX timeout 60 /usr/lib/wine/wineserver -w 2>/dev/null
  fi
  wait "$player" 2>/dev/null
}
traced() { # the trace with the root as "ROOT/" and "/" between names; Windows' own lines must hold "\" only
  local root=$1 winroot
  winroot="Z:$(echo "$root" | tr / '\\')"
  [ -e "$trace" ] || return
  if [ "$platform" = windows ] && grep -q '/' "$trace"; then
    echo "mixed separators: $(tr -d '\r' < "$trace" | grep '/' | head -1)"
  fi
  tr -d '\r' < "$trace" | A=$root B=$winroot awk '{
      a = ENVIRON["A"]; b = ENVIRON["B"]
      while ((i = index($0, a)) > 0) $0 = substr($0, 1, i - 1) "ROOT/" substr($0, i + length(a))
      while ((i = index($0, b)) > 0) $0 = substr($0, 1, i - 1) "ROOT/" substr($0, i + length(b))
      print }' | tr '\\' /
}

# ---- the fixtures: a root each, made with ImageMagick and printf
picture() { convert -size "$2" "gradient:$3" -quality 90 "$1"; }
menuFile() { printf '%b' "$2" > "$1/Kavilo.INI"; }
fixture() { # name root
  local r=$2
  mkdir -p "$r/Filme"
  case $1 in
  plain)
    for n in A B C; do printf 'v' > "$r/Filme/$n.kavitest"; done
    picture "$r/Filme/A.jpg" 800x600 red-navy
    picture "$r/Filme/B.jpg" 600x800 yellow-green
    picture "$r/Filme/C.jpg" 1200x500 white-black
    menuFile "$r" '[Videos]\r\nErster=Filme\\A.kavitest\r\nZweiter=Filme\\B.kavitest\r\nDritter=Filme\\C.kavitest\r\n'
    ;;
  placeholders)
    printf 'v' > "$r/Filme/Da.kavitest"
    picture "$r/Filme/Da.jpg" 640x480 blue-white
    printf 'not a jpeg' > "$r/Filme/Kaputt.jpg"
    printf 'v' > "$r/Filme/Kaputt.kavitest"
    menuFile "$r" '[Videos]\r\nMit Bild=Filme\\Da.kavitest\r\nOhne Bild=Filme\\Fehlt.kavitest\r\nKaputt=Filme\\Kaputt.kavitest\r\n[PictureOptions]\r\nWidth=704\r\n'
    ;;
  infotexts)
    printf 'v' > "$r/Filme/A.kavitest"
    printf 'v' > "$r/Filme/B.kavitest"
    picture "$r/Filme/A.jpg" 640x480 purple-orange
    printf 'Eigener Text\r\n' > "$r/Filme/A.txt"
    printf 'iiiiiiiiiiiiiiii\r\nMMMMMMMMMMMMMMMM\r\n' > "$r/Info.txt"
    menuFile "$r" '[Videos]\r\nMit Text=Filme\\A.kavitest\r\nOhne Text=Filme\\B.kavitest\r\n'
    ;;
  links)
    printf 'v' > "$r/Filme/Clip.kavitest"
    picture "$r/Filme/Clip.jpg" 640x480 cyan-black
    picture "$r/Filme/Clip (Szene 2).jpg" 640x360 magenta-black
    menuFile "$r" '[Videos]\r\nClip=Filme\\Clip.kavitest\r\n'
    ;;
  skin)
    printf 'v' > "$r/Filme/A.kavitest"
    picture "$r/Filme/A.jpg" 640x480 green-black
    convert -size 8x116 gradient:'#2080c0-#102040' "BMP3:$r/aSkin.bmp"
    menuFile "$r" '[Videos]\r\nA=Filme\\A.kavitest\r\n[FormControl]\r\nButtonPanelColor=4210752\r\nButtonFontColor=16777215\r\nFontColor=16777215\r\n'
    ;;
  oddnames)
    printf 'v' > "$r/Filme/Übung & Spiel (1).kavitest"
    picture "$r/Filme/Übung & Spiel (1).jpg" 640x480 orange-black
    printf 'v' > "$r/Filme/Straße.kavitest"
    printf '[Videos]\r\n\xdcbung & Spiel=Filme\\\xdcbung & Spiel (1).kavitest\r\nStra\xdfe=Filme\\Stra\xdfe.kavitest\r\nWeg=Filme\\Gibt es nicht.kavitest\r\n' > "$r/Kavilo.INI"
    ;;
  languages)
    # A menu in UTF-8 with its mark: names no code page of Windows holds together.
    mkdir -p "$r/Фото"
    printf 'v' > "$r/Фото/Отпуск в Сочи.kavitest"
    picture "$r/Фото/Отпуск в Сочи.jpg" 640x480 teal-white
    printf 'v' > "$r/Фото/日本の夏 🎉.kavitest"
    picture "$r/Фото/日本の夏 🎉.jpg" 480x640 pink-navy
    printf '\xef\xbb\xbf[Videos]\r\nОтпуск в Сочи=Фото\\Отпуск в Сочи.kavitest\r\n日本の夏 🎉=Фото\\日本の夏 🎉.kavitest\r\nŁódź=Фото\\Łódź fehlt.kavitest\r\n' > "$r/Kavilo.INI"
    ;;
  many)
    picture "$work/small.jpg" 80x60 gray-black
    {
      printf '[Videos]\r\n'
      for i in $(seq 0 999); do
        printf 'Film %d=Filme\\F%d.kavitest\r\n' "$i" "$i"
      done
    } > "$r/Kavilo.INI"
    for i in $(seq 0 999); do ln "$work/small.jpg" "$r/Filme/F$i.jpg"; done
    ;;
  toolarge)
    menuFile "$r" '[Videos]\r\nA=A.avi\r\n'
    truncate -s 200M "$r/Kavilo.INI"
    ;;
  esac
}

# ---- the actions of each fixture, the same for both players
scenario() { # fixture root
  local f=$1 root=$2 g
  if [ "$f" = toolarge ]; then
    # The start's message, then the end.
    startPlayer "$platform" "$root"
    for _ in $(seq 1 80); do [ -s "$trace" ] && break; sleep 0.25; done
    settle 1.5
    xdotool key Escape; settle
    xdotool key Return; settle
    for _ in $(seq 1 40); do kill -0 "$player" 2>/dev/null || break; sleep 0.25; done
    if kill -0 "$player" 2>/dev/null; then note "still running"; else note "ended"; fi
    stopPlayer
    return
  fi
  startPlayer "$platform" "$root"
  waitGeometry '^Control$' "236 642 552 116" > /dev/null
  settle 1.5
  observe start
  row 1
  observe row1
  # Enter in full size, an arrow, a click shows the panel, Escape returns.
  key Return
  observe fullsize
  click 512 300
  key Right
  observe fullnext
  note "fullsize List $(geometry '^Double click')"
  key Escape
  observe normal
  # Info, and again.
  button Info
  observe info
  button Info
  observe infoback
  minimizeAndRestore "" '^Kavilo$'
  case $f in
  plain|many|links|oddnames|infotexts|languages)
    # The browser: shown, moved, closed by Escape, shown again: centred again.
    button List
    for _ in $(seq 1 120); do [ -n "$(winId '^Double click')" ] && break; sleep 0.25; done
    settle 2
    observe browser
    xdotool windowmove "$(winId '^Double click')" 5 5; settle
    g=$(geometry '^Double click')
    read -r bx by _ <<< "$g"
    click $((bx + 40)) $((by + 40))
    observe browsersel
    [ "$f" = plain ] && minimizeAndRestore browser '^Double click'
    if [ "$f" = many ]; then
      # The arrows in the grid, then Play: the entry they reached goes to the launcher.
      key Down; key Down; key Right
      button Play; settle 1.5
      xdotool key Escape; settle
      note "arrows chose $(traced "$root" | tail -2 | head -1)"
    fi
    key Escape
    observe browserclosed
    button List
    settle 1.5
    observe browseragain
    # Info while the browser is open: the text takes its place.
    button Info
    observe infofrombrowser
    button Info
    ;;
  esac
  case $f in
  placeholders)
    # Full size from the placeholder.
    row 1
    key Return
    observe placeholderfull
    click 512 300
    key Escape
    row 2
    observe unreadable
    ;;
  skin)
    # Dragged by the button panel: nothing moves; by the background: the panel follows.
    panelAt
    read -r px py _ <<< "$panel"
    xdotool mousemove --sync $((px + 304)) $((py + 90)) mousedown 1; settle 0.3
    xdotool mousemove --sync $((px + 354)) $((py + 40)) mouseup 1; settle
    [ -n "${KAVI_PARITY_KEEP:-}" ] && import -window root "$out.dragscreen.png"
    note "drag button panel $(geometry '^Control$')"
    panelAt
    read -r px py _ <<< "$panel"
    xdotool mousemove --sync $((px + 5)) $((py + 60)) mousedown 1; settle 0.3
    xdotool mousemove --sync $((px - 45)) $((py + 10)) mouseup 1; settle
    [ -n "${KAVI_PARITY_KEEP:-}" ] && import -window root "$out.dragscreen2.png"
    note "drag background $(geometry '^Control$')"
    # A hovered button keeps its face.
    panelAt
    read -r px py _ <<< "$panel"
    xdotool mousemove --sync $((px + 302 + 14)) $((py + 30 + 20)); settle
    note "hovered face $(pixel $((px + 302 + 12)) $((py + 30 + 18)))"
    ;;
  esac
  # Play: what goes to the launcher, what the player says. Home first: the list may be scrolled.
  row 0
  key Home
  button Play
  settle 1.5
  xdotool key Escape; settle
  row 2
  button Play
  settle 1.5
  xdotool key Escape; settle
  stopPlayer
  traced "$root" >> "$out"
}

# ---- both players over the fixtures named
runFixtures() {
  local first p f
  for platform in ${KAVI_PARITY_PLATFORMS:-linux windows}; do
    first=${#pids[@]}
    startServer
    for f in "$@"; do
      root=$work/$platform/$f/Disc/
      rm -rf "$work/$platform/$f" "$work/$platform.$f".*
      mkdir -p "$root"
      fixture "$f" "$root"
      out=$work/$platform.$f.txt trace=$work/$platform.$f.trace
      : > "$out"
      scenario "$f" "$root"
    done
    for p in "${pids[@]:$first}"; do kill "$p" 2>/dev/null; done
  done
}

# ---- compared
meanDiff() { # a.png b.png -> the mean absolute difference in percent, or "size" when the sizes differ
  local sa sb
  sa=$(identify -format '%wx%h' "$1" 2>/dev/null) sb=$(identify -format '%wx%h' "$2" 2>/dev/null)
  [ "$sa" != "$sb" ] && { echo "size $sa $sb"; return; }
  compare -metric MAE "$1" "$2" null: 2>&1 | sed -E 's/.*\(([0-9.e-]+)\).*/\1/' | awk '{printf "%d", $1 * 100 + 0.5}'
}
lineWidths() { # png of two text lines -> the width of each, for the fixed-pitch check
  local box w h x y
  box=$(convert "$1" -threshold 50% -trim -format '%w %h %X %Y' info: 2>/dev/null)
  read -r w h x y <<< "$box"
  x=${x#+} y=${y#+}
  for top in "$y" "$((y + h / 2))"; do
    convert "$1" -crop "$((w + 2))x$((h / 2))+$x+$top" +repage -threshold 50% -trim -format '%w ' info: 2>/dev/null
  done
}
compareFixture() { # fixture -> fail set when the players differ
  local f=$1 a b pa pb step d w1 w2 p
  a=$work/linux.$f.txt b=$work/windows.$f.txt
  if [ ! -s "$a" ] || [ ! -s "$b" ]; then bad "$f: no observations"; return; fi
  # Texts and places: equal line by line.
  if diff -u --label linux --label windows "$a" "$b" > "$work/diff.txt"; then
    say "ok   $f: $(wc -l < "$a") observations equal"
  else
    bad "$f: the players differ"; cat "$work/diff.txt"
  fi
  # Pictures: within 6 % mean difference.
  for pa in "$a".*.png; do
    [ -e "$pa" ] || continue
    step=${pa#"$a".}; step=${step%.png}
    pb=$b.$step.png
    [ -e "$pb" ] || { bad "$f $step: no Windows picture"; continue; }
    d=$(meanDiff "$pa" "$pb")
    if [[ "$d" =~ ^[0-9]+$ ]] && [ "$d" -le 6 ]; then say "ok   $f $step: pictures differ by $d %"; else bad "$f $step: pictures differ: $d"; fi
  done
  # The browser's top, within 3 pixels.
  if [ -e "$a.tops" ] || [ -e "$b.tops" ]; then
    if paste -d' ' "$a.tops" "$b.tops" 2>/dev/null | awk '{ d = $2 - $4; if ($1 != $3 || d > 3 || d < -3) bad = 1 } END { exit bad }'; then
      say "ok   $f: the browser's top within 3 pixels"
    else
      bad "$f: the browser's top differs"; paste -d' ' "$a.tops" "$b.tops"
    fi
  fi
  if [ "$f" = infotexts ]; then
    for p in linux windows; do
      read -r w1 w2 <<< "$(lineWidths "$work/$p.$f.txt.info.png")"
      if [ -n "${w1:-}" ] && [ -n "${w2:-}" ] && [ $((w1 - w2)) -le 3 ] && [ $((w2 - w1)) -le 3 ]; then
        say "ok   $p: the info text is of fixed pitch ($w1 and $w2 pixels)"
      else
        bad "$p: the info text is not of fixed pitch (${w1:-?} and ${w2:-?} pixels)"
      fi
    done
  fi
}

fixtures=(plain placeholders infotexts links skin oddnames languages many toolarge)
[ ${#only[@]} -gt 0 ] && fixtures=("${only[@]}")
runFixtures "${fixtures[@]}"
# A fixture whose players differ is run once more: a loaded machine can miss a step's moment. What
# differs twice fails.
again=()
for f in "${fixtures[@]}"; do
  fail=0
  compareFixture "$f" > "$work/compare.txt"
  if [ "$fail" = 0 ]; then cat "$work/compare.txt"; else again+=("$f"); sed 's/^/first run: /' "$work/compare.txt"; fi
done
fail=0
if [ ${#again[@]} -gt 0 ]; then
  echo "== once more: ${again[*]}"
  runFixtures "${again[@]}"
  for f in "${again[@]}"; do compareFixture "$f"; done
fi
exit $fail
