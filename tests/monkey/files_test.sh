#!/usr/bin/env bash
# A data folder that cannot be written: on a tiny file system that is full, and on a read-only
# one. The monkey plays on in each (the game never stops for the disk), its close says in a box
# that the game is not kept, and the files kept there by an earlier run stay byte for byte as they
# were, but for steps of play appended to the game where its file's last block still had room.
#
# The file systems are mounted in a mount namespace of the test's own: as root directly, else in
# a user namespace where the system allows one; where neither is possible the test is skipped.
#
#   files_test.sh MONKEY
set -euo pipefail
monkey=$1

if [ -z "${NELVO_IN_NAMESPACE:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then namespace=(unshare -m --propagation private); else namespace=(unshare -rm); fi
  if ! "${namespace[@]}" true 2>/dev/null; then
    echo "no mount namespace can be made here: skipped"
    exit 77
  fi
  NELVO_IN_NAMESPACE=1 exec "${namespace[@]}" "$0" "$@"
fi

work=$(mktemp -d)
trap 'umount "$work/full" "$work/readonly" 2>/dev/null || true; rm -rf "$work"' EXIT
# The offscreen platform with the tests' large screen.
screen=$(cd "$(dirname "$0")/.." && pwd)/offscreen-screen.json
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM="offscreen:configfile=$screen"
mkdir -p "$HOME" "$work/first" "$work/full" "$work/readonly" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# A first run keeps a game and statistics.
"$monkey" --seed 11 --events 4000 --keep-in "$work/first" >/dev/null
kept="$work/first/monkey"
ls "$kept/game.txt" >/dev/null

# Full: the kept files, then a filler to the last block.
mount -t tmpfs -o size=256k tmpfs "$work/full"
cp -r "$kept" "$work/full/monkey"
dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null || true
# Read-only: the kept files, then the file system made read-only.
mount -t tmpfs -o size=256k tmpfs "$work/readonly"
cp -r "$kept" "$work/readonly/monkey"
mount -o remount,ro "$work/readonly"

for place in full readonly; do
  if ! "$monkey" --seed 12 --events 4000 --keep-in "$work/$place" >"$work/log" 2>&1; then
    echo "the monkey failed with the data folder $place:"
    cat "$work/log"
    exit 1
  fi
  # The game's steps of play may still be appended where the last block of its file has room;
  # anything else fails, and the close says so before the window goes unless every step went.
  game="$work/$place/monkey/game.txt"
  grown=0
  if ! cmp -s "$kept/game.txt" "$game"; then
    size=$(stat -c %s "$kept/game.txt")
    [ "$(stat -c %s "$game")" -gt "$size" ] && cmp -s -n "$size" "$kept/game.txt" "$game" || {
      echo "game.txt changed on the $place folder other than by steps appended"
      exit 1
    }
    grown=1
  fi
  grep -q '^monkey: the close said: .*保存できませんでした' "$work/log" || [ "$grown" = 1 ] || {
    echo "the close did not say that the game was not kept ($place)"
    exit 1
  }
  for file in "$kept"/*; do
    [ "${file##*/}" = game.txt ] && continue
    cmp "$file" "$work/$place/monkey/${file##*/}" || { echo "${file##*/} changed on the $place folder"; exit 1; }
  done
  [ "$(ls "$kept")" = "$(ls "$work/$place/monkey")" ] || { echo "files came or went on the $place folder"; exit 1; }
  echo "$place: played on, the kept files as they were"
done
