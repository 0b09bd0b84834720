#!/usr/bin/env bash
# Builds the Debian package of the configurator and checks it: lintian (no error, no warning), the
# desktop file, the AppStream data, and a batch build by the package's own kavimaker command from a
# scratch root whose files are read-only, as installed ones are.
#
#   tools/package.sh [--install]      → build/kavimaker_VERSION_ARCH.deb; --install also installs it
#
# KAVI_BUILD_DIR: build folder (default build, shared with tools/run-tests.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash setup.sh
dir=${KAVI_BUILD_DIR:-build}
cmake -S . -B "$dir" -G Ninja -DKAVI_WERROR=ON
cmake --build "$dir"
rm -f "$dir"/kavimaker_*.deb
(cd "$dir" && cpack --config CPackConfig.cmake)
deb=$(ls "$dir"/kavimaker_*.deb)
echo "== $deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error,warning "$deb"
for page in man1 de/man1; do
  LANG=C.UTF-8 man --warnings -l "$root/usr/share/man/$page/kavimaker.1.gz" > /dev/null
done
for icon in 48x48/apps/kavimaker.png 128x128/apps/kavimaker.png 256x256/apps/kavimaker.png scalable/apps/kavimaker.svg; do
  [ -s "$root/usr/share/icons/hicolor/$icon" ] || { echo "package: icon $icon missing" >&2; exit 1; }
done

# A disc root of one video and its picture, built by the installed command.
disc="$scratch/Meine Disc"
mkdir -p "$disc/Filme" "$scratch/config"
printf 'film' > "$disc/Filme/Ausflug.avi"
convert -size 64x48 xc:steelblue "$disc/Filme/Ausflug.jpg"
"$root/usr/bin/kavimaker" --version | grep -qx "Kavimaker [0-9.]*"
# The package's files read-only, as after an installation (root would otherwise write anywhere).
unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift &&
                  XDG_CONFIG_HOME="$1" "$2" --build "$3"' sh "$root" "$scratch/config" "$root/usr/bin/kavimaker" "$disc"
for f in Kavilo.INI Kavilo.EXE AUTORUN.INF autorun.sh Kavilo.ico Linux/kavilo; do
  [ -e "$disc/$f" ] || { echo "package: the built disc lacks $f" >&2; exit 1; }
done
[ -x "$disc/Linux/kavilo" ] || { echo "package: the disc's Linux player cannot be run" >&2; exit 1; }
grep -q 'Ausflug=Filme\\Ausflug.avi' "$disc/Kavilo.INI" || { echo "package: the menu lacks its entry" >&2; exit 1; }
echo "== the package passes its checks: $deb"

if [ "${1:-}" = --install ]; then
  apt-get install -y "./$deb"
fi
