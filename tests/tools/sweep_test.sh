#!/usr/bin/env bash
# Runs the README's GNU parallel sweep exactly as written, for seeds 1 to 4
# instead of 1 to 100, in a folder holding the example configuration, and
# checks that each seed's CSV is the one a single run of that seed prints.
#   sweep_test.sh README KORVAN_RUN EXAMPLES_DIR
set -euo pipefail
readme=$1
korvan_run=$(realpath "$2")
examples=$3

command=$(sed -n "s/^    \(seq 1 100 | parallel '.*\)$/\1/p" "$readme")
if [ -z "$command" ] || [ "$(printf '%s\n' "$command" | wc -l)" -ne 1 ]; then
  echo "the README holds no single local sweep line (seq 1 100 | parallel '...')" >&2
  exit 1
fi
command=${command/seq 1 100/seq 1 4}

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$examples/default.cfg" "$examples/xor.ts" "$dir"
cd "$dir"
PATH="$(dirname "$korvan_run"):$PATH" bash -c "$command" 2> /dev/null

generations=$(printf '%s\n' "$command" | sed -n 's/.*--generations \([0-9]*\).*/\1/p')
status=0
for seed in 1 2 3 4; do
  "$korvan_run" --generations "$generations" --seed "$seed" --config default.cfg > single.csv 2> /dev/null
  if [ "$(wc -l < single.csv)" -ne $((generations + 1)) ] || ! cmp -s single.csv "seed-$seed.csv"; then
    echo "seed $seed: seed-$seed.csv differs from its single run" >&2
    status=1
  fi
done
# Different seeds are different runs.
cmp -s seed-1.csv seed-2.csv && { echo "seeds 1 and 2 printed the same CSV" >&2; status=1; }
exit $status
