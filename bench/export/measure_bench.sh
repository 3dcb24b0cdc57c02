#!/usr/bin/env bash
# What the measured figures add to a whole run: tarnwell 499 / 0.49 on the
# second engine with a txt export against the same run without it, whole
# processes with farm-bench (pairs run in turn), on one core and on all.
# Run on demand:
#
#   bench/export/measure_bench.sh [BIN [CPU [RUNS]]]
#
# BIN defaults to build/bin, CPU (the one core) to 2, RUNS to 11.
set -euo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
cpu=${2:-2}
runs=${3:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run="$bin/tarnwell --batch --order 499 --fpass 0.49 --engine fast"
for pin in "--pin $cpu" ""; do
  echo "== --export txt:t.txt against no export${pin:+ (one core)}"
  # shellcheck disable=SC2086
  farm-bench -n "$runs" $pin --vs "sh -c 'cd $work && exec $run'" -- sh -c "cd $work && exec $run --export txt:t.txt" |
    grep -E '^(farm-bench|A/B|A cpu|B cpu|A wall|B wall)'
done
