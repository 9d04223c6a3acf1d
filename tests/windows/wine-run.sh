#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: CMake's emulator for the cross build, so that
# CTest runs the tests, and GoogleTest's discovery lists them, as they would run on Windows.
#   NELVO_WINE_PREFIX  the build's own Wine prefix, made at the first run
#   NELVO_WINE_DLLS    the folders of the DLLs the programs load (Qt's, MinGW's runtime), ';'-separated
#   NELVO_WINE_FONTS   a folder of fonts for Qt's offscreen platform, which reads fonts from one folder
#   NELVO_WINE_PORTABLE  set for a program that brings its own DLLs, as the portable folder does
set -euo pipefail
prefix="${NELVO_WINE_PREFIX:?}"
mkdir -p "$(dirname "$prefix")"
# Tests run side by side: one of them makes the prefix while the others wait for it.
exec 9>"$prefix.lock"
flock 9
if [ ! -f "$prefix/.made" ]; then
  rm -rf "$prefix"
  WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
  WINEPREFIX="$prefix" wineserver --wait
  touch "$prefix/.made"
fi
flock -u 9

# The run's own home and runtime folder, gone after it.
own="$(mktemp -d)"
trap 'rm -rf "$own"' EXIT
mkdir -m 700 "$own/run"
export HOME="$own" XDG_RUNTIME_DIR="$own/run" WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}"
windows_path() { echo "Z:${1//\//\\}"; }
# A program of the portable folder finds its DLLs and plugins beside it, as on Windows.
if [ -n "${NELVO_WINE_PORTABLE:-}" ]; then
  unset QT_PLUGIN_PATH
else
  path=""
  IFS=';' read -ra dlls <<< "${NELVO_WINE_DLLS:-}"
  for d in "${dlls[@]}"; do path+="$(windows_path "$d");"; done
  export WINEPATH="$path"
fi
[ -n "${NELVO_WINE_FONTS:-}" ] && export QT_QPA_FONTDIR="$(windows_path "$NELVO_WINE_FONTS")"
# Wine hands the program no QT_ variable of its own environment, but strips WINE from WINEQT_.
while IFS='=' read -r name value; do
  [[ "$name" == QT_* ]] && export "WINE$name=$value"
done < <(env)
exec wine "$@"
