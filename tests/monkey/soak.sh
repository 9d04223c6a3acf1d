#!/usr/bin/env bash
# The monkey's soak: a million events as ten seeds of 100,000, two at a time (the machine's two
# cores), each seed's summary printed in order, then the time it all took. Any failure, crash or
# sanitizer report fails the soak.
#
#   soak.sh MONKEY   (SOAK_SEEDS and SOAK_EVENTS change the plan)
set -uo pipefail
monkey=$1
seeds=(${SOAK_SEEDS:-1001 1002 1003 1004 1005 1006 1007 1008 1009 1010})
events=${SOAK_EVENTS:-100000}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

echo "soak: seeds ${seeds[*]}, $events events each"
start=$(date +%s)
run() { "$monkey" --seed "$1" --events "$events" >"$logs/$1" 2>&1; echo $? >"$logs/$1.status"; }
for ((i = 0; i < ${#seeds[@]}; i += 2)); do
  run "${seeds[i]}" &
  [ $((i + 1)) -lt ${#seeds[@]} ] && run "${seeds[i + 1]}" &
  wait
done
seconds=$(($(date +%s) - start))

failed=0
for seed in "${seeds[@]}"; do
  if [ "$(cat "$logs/$seed.status")" = 0 ]; then
    grep '^monkey: seed [0-9]*:' "$logs/$seed"
  else
    echo "soak: seed $seed FAILED:"
    cat "$logs/$seed"
    failed=1
  fi
done
echo "soak: ${#seeds[@]} seeds, $((${#seeds[@]} * events)) events in ${seconds} s"
exit $failed
