#!/usr/bin/env bash
# Builds the .deb, checks its files and dependencies, that lintian finds nothing to fix and that
# it packs to the same bytes again, unpacks it into a scratch root and starts the installed
# program there.
set -euo pipefail
build=$1
source=$2

desktop-file-validate "$source/packaging/jp.nelvo.Nelvo.desktop"
appstreamcli validate --no-net "$source/packaging/jp.nelvo.Nelvo.metainfo.xml"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Packed as `make package` packs: under umask 022, as dpkg-buildpackage does.
pack() { (cd "$build" && umask 022 && cpack -B "$1" >/dev/null); }
pack "$scratch/out"
deb=$(ls "$scratch"/out/*.deb)

# Informational tags (lintian's "I:") are allowed; errors and warnings are not.
lintian --fail-on error,warning "$deb"

# Reproducible: packed again later into another folder, the package has the same bytes. Its
# entries are in name order and owned by root, and carry the last commit's time.
sleep 1
pack "$scratch/again"
cmp "$deb" "$scratch"/again/*.deb || { echo "packing twice gave different bytes"; exit 1; }
dpkg-deb --fsys-tarfile "$deb" | tar -t | LC_ALL=C sort -c || { echo "entries out of order"; exit 1; }
owners=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --numeric-owner | awk '{print $2}' | sort -u)
[ "$owners" = 0/0 ] || { echo "entries not owned by root: $owners"; exit 1; }
if commit_time=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
  times=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time --numeric-owner |
          awk '{print $4 "T" $5}' | sort -u)
  [ "$times" = "$(date -u -d "@$commit_time" +%Y-%m-%dT%H:%M:%S)" ] ||
    { echo "entry times are not the last commit's: $times"; exit 1; }
fi

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/games/Nelvo \
         ./usr/lib/games/nelvo/nelvo-sound.so \
         ./usr/share/applications/jp.nelvo.Nelvo.desktop \
         ./usr/share/metainfo/jp.nelvo.Nelvo.metainfo.xml \
         ./usr/share/icons/hicolor/32x32/apps/jp.nelvo.Nelvo.png \
         ./usr/share/icons/hicolor/256x256/apps/jp.nelvo.Nelvo.png; do
  grep -qxF "$f" <<<"$contents" || { echo "missing from package: $f"; exit 1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 libqt6multimedia6 fonts-ipafont-gothic qt6-wayland; do
  grep -q "$d" <<<"$depends" || { echo "Depends lacks $d: $depends"; exit 1; }
done

dpkg-deb -x "$deb" "$scratch/root"
for size in 16 32 48 64 128 256; do
  identify -format '%wx%h\n' "$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/jp.nelvo.Nelvo.png" |
    grep -qx "${size}x${size}" || { echo "icon ${size} has the wrong size"; exit 1; }
done

# The installed program starts and keeps running until it is stopped, in folders of its own.
python3 -B "$source/tests/x11/xsession.py" --own-environment "$scratch/user" \
  env QT_QPA_PLATFORM=offscreen timeout 2 "$scratch/root/usr/games/Nelvo" && status=0 || status=$?
[ "$status" -eq 124 ] || { echo "installed program exited early with status $status"; exit 1; }
echo "package ok: $(basename "$deb")"
