#!/usr/bin/env bash
# Builds the .deb, checks its files and dependencies, unpacks it into a scratch root and starts
# the installed program there.
set -euo pipefail
build=$1
source=$2

desktop-file-validate "$source/packaging/jp.nelvo.Nelvo.desktop"
appstreamcli validate --no-net "$source/packaging/jp.nelvo.Nelvo.metainfo.xml"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/*.deb)

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/Nelvo \
         ./usr/share/applications/jp.nelvo.Nelvo.desktop \
         ./usr/share/metainfo/jp.nelvo.Nelvo.metainfo.xml \
         ./usr/share/icons/hicolor/32x32/apps/nelvo.png \
         ./usr/share/icons/hicolor/256x256/apps/nelvo.png; do
  grep -qxF "$f" <<<"$contents" || { echo "missing from package: $f"; exit 1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic; do
  grep -q "$d" <<<"$depends" || { echo "Depends lacks $d: $depends"; exit 1; }
done

dpkg-deb -x "$deb" "$scratch/root"
for size in 16 32 48 64 128 256; do
  identify -format '%wx%h\n' "$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/nelvo.png" |
    grep -qx "${size}x${size}" || { echo "icon ${size} has the wrong size"; exit 1; }
done

# The installed program starts and keeps running until it is stopped.
QT_QPA_PLATFORM=offscreen timeout 2 "$scratch/root/usr/bin/Nelvo" && status=0 || status=$?
[ "$status" -eq 124 ] || { echo "installed program exited early with status $status"; exit 1; }
echo "package ok: $(basename "$deb")"
