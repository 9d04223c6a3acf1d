#!/usr/bin/env bash
# Provides what the Windows build needs beside Debian's packages, each built once per machine
# in a cache outside the clone ($NELVO_CACHE, by default ~/.cache/nelvo):
#   qt6-mingw-6.4.2/      Qt's qtbase 6.4.2 for x86_64-w64-mingw32, shared, with the least the
#                         program needs: unpacked from the prebuilt archive in ../shared/windows
#                         when its sha256 is the one below, else built from Debian's source
#                         package with the same settings
#   googletest-mingw/     GoogleTest for the same compiler, from Debian's googletest sources
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cache="${NELVO_CACHE:-$HOME/.cache/nelvo}"
qt="$cache/qt6-mingw-6.4.2"
gtest="$cache/googletest-mingw"
prebuilt="${NELVO_QT_PREBUILT:-$here/../shared/windows/qt6-mingw-6.4.2.tar.xz}"
prebuilt_sha256=6454d2f44623609d080d9c22c3d5795d88f792e10fef3ed0f88d8db697795f64
toolchain="$here/cmake/mingw-w64.cmake"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$cache"

# Debian's source package, with the machine's own archives as deb-src lines, in apt files of
# this build's own so that the machine's apt set-up is left as it is.
fetch_qt_source() {
  local work="$1" apt="$1/apt"
  mkdir -p "$apt/lists/partial"
  : > "$apt/sources.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '/^URIs:/ {u=$2} /^Suites:/ {s=$0; sub(/^Suites: */, "", s)}
         /^Components:/ {c=$0; sub(/^Components: */, "", c)}
         /^$/ {if (u && s) {n=split(s, a, " "); for (i = 1; i <= n; i++) print "deb-src", u, a[i], c}; u=s=c=""}
         END {if (u && s) {n=split(s, a, " "); for (i = 1; i <= n; i++) print "deb-src", u, a[i], c}}' "$f"
  done >> "$apt/sources.list"
  [ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >> "$apt/sources.list"
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=-"
              -o "Dir::State::Lists=$apt/lists")
  apt-get "${opts[@]}" update -qq
  (cd "$work" && apt-get "${opts[@]}" source -qq qt6-base=6.4.2+dfsg-10)
}

build_qt() {
  local work="$cache/qt-work"
  rm -rf "$work" && mkdir -p "$work"
  fetch_qt_source "$work"
  local src build="$work/qtbase-build"
  src="$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"
  # Why each feature is set as it is: ../shared/windows/README.md.
  cmake -S "$src" -B "$build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$qt.part" -DBUILD_SHARED_LIBS=ON -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$src=qtbase -ffile-prefix-map=$build=qtbase-build" \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$src=qtbase -ffile-prefix-map=$build=qtbase-build" \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_opengles2=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_direct2d=ON -DFEATURE_tabletevent=OFF \
    -DFEATURE_ssl=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_doubleconversion=OFF
  cmake --build "$build" -j "$jobs"
  rm -rf "$qt.part"
  cmake --install "$build"
  find "$qt.part" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
  rm -rf "$work"
}

if [ ! -f "$qt/.complete" ]; then
  rm -rf "$qt" "$qt.part"
  if [ -f "$prebuilt" ] && echo "$prebuilt_sha256  $prebuilt" | sha256sum --check --status; then
    echo "Qt for Windows: unpacking $prebuilt"
    mkdir -p "$qt.part" && tar -xJf "$prebuilt" -C "$qt.part" --strip-components=1
  else
    echo "Qt for Windows: no prebuilt copy with the expected sum at $prebuilt; building qtbase from source"
    build_qt
  fi
  touch "$qt.part/.complete"
  mv "$qt.part" "$qt"
fi

if [ ! -f "$gtest/.complete" ]; then
  echo "GoogleTest for Windows: building from /usr/src/googletest"
  rm -rf "$gtest" "$cache/googletest-build"
  cmake -S /usr/src/googletest -B "$cache/googletest-build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest.part" \
    -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
  cmake --build "$cache/googletest-build" -j "$jobs"
  rm -rf "$gtest.part"
  cmake --install "$cache/googletest-build"
  rm -rf "$cache/googletest-build"
  touch "$gtest.part/.complete"
  mv "$gtest.part" "$gtest"
fi
