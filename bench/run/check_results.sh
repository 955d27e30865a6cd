#!/usr/bin/env bash
# Guards speed work against any change of results: records the CSV of
# korvan-run over 2000 generations on the example configuration (plus and
# comma selection) and on each benchmark problem, or compares a new
# recording with a kept one byte for byte.
#
#   bench/run/check_results.sh BUILD_DIR record DIR
#   bench/run/check_results.sh BUILD_DIR compare DIR
set -euo pipefail

if [ $# -ne 3 ] || { [ "$2" != record ] && [ "$2" != compare ]; }; then
  echo "usage: $0 BUILD_DIR record|compare DIR" >&2
  exit 2
fi
build=$(realpath "$1")
mode=$2
dir=$(realpath -m "$3")
root=$(cd "$(dirname "$0")/../.." && pwd)
generations=${GENERATIONS:-2000}

out="$dir"
[ "$mode" = compare ] && out=$(mktemp -d)
mkdir -p "$out/configs"
"$build/bench/run/bench_cycle" --write-configs "$out/configs" > /dev/null

run() {  # name, korvan-run options...
  local name=$1
  shift
  "$build/tools/korvan-run" --generations "$generations" "$@" > "$out/$name.csv" 2> /dev/null
}
run default --config "$root/examples/default.cfg" &
run default_comma --comma --config "$root/examples/default.cfg" &
for cfg in "$out"/configs/*.cfg; do
  run "$(basename "$cfg" .cfg)" --config "$cfg" &
done
wait

[ "$mode" = record ] && { echo "recorded into $dir"; exit 0; }
status=0
for csv in "$dir"/*.csv; do
  name=$(basename "$csv")
  if cmp -s "$csv" "$out/$name"; then
    echo "same       $name"
  else
    echo "DIFFERENT  $name"
    status=1
  fi
done
rm -rf "$out"
exit $status
