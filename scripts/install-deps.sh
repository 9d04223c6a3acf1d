#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any is missing.
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev libxcb1-dev pkg-config libgtest-dev libbenchmark-dev
          # Qt's translation tools (lupdate, lrelease) and their CMake functions
          qt6-l10n-tools qt6-tools-dev
          # the sound cues' player (Qt Multimedia, on PulseAudio or PipeWire's stand-in for it, whose
          # client library it asks first whether the server answers); the sound server its tests
          # start, their recorder, and the numbers they read recordings with
          qt6-multimedia-dev libpulse-dev pulseaudio pulseaudio-utils python3-numpy
          fonts-ipafont-gothic xvfb xdotool x11-utils imagemagick python3 libx11-6
          desktop-file-utils appstream dpkg-dev strace
          # the second compiler of CI's Release build, and the package's checker
          clang lintian
          # Wayland: the platform plugin, and the compositor, tools and protocol library its tests use;
          # window managers for the X11 tests, one that frames windows and one that tiles them
          qt6-wayland sway grim wtype libwayland-dev libwayland-bin openbox i3-wm
          # the session bus of the X11 tests that play on a desktop's terms
          dbus-daemon
          # the accessibility bus and the bindings a screen reader reads it with, for the keyboard test
          at-spi2-core dbus-bin python3-pyatspi)
# `install-deps.sh orca`: also the screen reader and its speech server, for `make test-orca`
[ "${1:-}" = orca ] && packages+=(orca speech-dispatcher)
# `install-deps.sh windows`: the cross build for Windows and its tests under Wine: the compiler,
# GoogleTest's sources to build for it, the installer's maker, Wine
# (fonts for Qt's offscreen platform there), and what builds Qt for it from Debian's source
# package where no prebuilt copy is at hand
[ "${1:-}" = windows ] && packages+=(g++-mingw-w64-x86-64-posix googletest nsis wine wine64 xz-utils
                                     fonts-dejavu-core qt6-base-dev-tools dpkg-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
