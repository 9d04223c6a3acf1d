#!/usr/bin/env bash
# The monkey plays in a data folder of its own and is killed (SIGKILL) at a random moment; the
# next start must show a legal table that stood before the kill, and statistics read whole.
# Several rounds, each in a new folder.
#
#   kill_test.sh MONKEY [ROUNDS]
set -euo pipefail
monkey=$1
rounds=${2:-6}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The offscreen platform with the tests' large screen.
screen=$(cd "$(dirname "$0")/.." && pwd)/offscreen-screen.json
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM="offscreen:configfile=$screen"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

for round in $(seq "$rounds"); do
  data="$work/data-$round"
  mkdir "$data"
  seed=$((RANDOM * 32768 + RANDOM))
  # A second or more, so that games are dealt, moves made and suits cleared first.
  wait_ms=$((1000 + RANDOM % 6000))
  "$monkey" --seed "$seed" --events 100000000 --keep-in "$data" --tables "$work/tables-$round" >"$work/log-$round" &
  pid=$!
  sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  echo "round $round: seed $seed killed after $wait_ms ms, $(wc -l <"$work/tables-$round" 2>/dev/null || echo 0) tables seen"
  "$monkey" --keep-in "$data" --tables "$work/tables-$round" --check-kept || {
    echo "round $round failed; the killed run's output:"
    cat "$work/log-$round"
    exit 1
  }
done
echo "all $rounds rounds found a table that stood"
