#!/usr/bin/env bash
# The installer under Wine: installed silently for the user, it puts the portable folder's files
# in place with Uninstall.exe, a Start-menu entry and the uninstall key; the uninstaller, run
# silently, removes every one of them.
# test_installer.sh WINE_RUN SETUP.EXE PREFIX
set -euo pipefail
wine_run="$1" setup="$2" prefix="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\jp.nelvo.Nelvo'
dir="nelvo-installer-test-$$"
target="$prefix/drive_c/$dir"
shortcut() { find "$prefix/drive_c/users" -path '*Start Menu/Programs/*' -name '*ネルヴォ*.lnk' 2>/dev/null; }
registered() { "$wine_run" reg query "$key" >/dev/null 2>&1; }
trap 'rm -rf "$target"' EXIT

# The installer ends when it has installed; /D must come last, unquoted.
"$wine_run" "$setup" /S "/D=C:\\$dir"
for f in Nelvo.exe Uninstall.exe Qt6Core.dll Qt6Widgets.dll libstdc++-6.dll platforms/qwindows.dll \
         styles/qwindowsvistastyle.dll; do
  [ -f "$target/$f" ] || fail "no $f installed"
done
[ -n "$(shortcut)" ] || fail "no Start-menu entry"
registered || fail "no uninstall key"

# The uninstaller runs on as a copy of itself, and so ends before it has removed everything.
"$wine_run" "$target/Uninstall.exe" /S
for _ in $(seq 300); do
  [ -e "$target" ] || [ -n "$(shortcut)" ] || break
  sleep 0.1
done
[ ! -e "$target" ] || fail "left behind: $(cd "$target" && find . -mindepth 1 | head)"
[ -z "$(shortcut)" ] || fail "the Start-menu entry is still there"
! registered || fail "the uninstall key is still there"
echo "ok installer"
