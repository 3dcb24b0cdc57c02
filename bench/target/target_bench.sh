#!/usr/bin/env bash
# The target searches against one exchange design of the order they find,
# whole processes on one core, with farm-bench (pairs run in turn, ratio of
# the medians of the pairs). Run on demand:
#
#   bench/target/target_bench.sh [BIN [CPU [RUNS]]]
#
# BIN defaults to build/bin, CPU to 2, RUNS to 5. Prints farm-bench's cpu
# and wall lines for Tarnwell 1e-7 at 0.49 (order 463) with --engine fast
# and with the exchange engine, each against --order 463.
set -euo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
cpu=${2:-2}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
one="sh -c 'cd $work && exec $bin/tarnwell --batch --order 463 --fpass 0.49'"
for engine in fast exchange; do
  echo "== --target-deviation 1e-7 --fpass 0.49 --engine $engine against --order 463 --fpass 0.49"
  farm-bench -n "$runs" --pin "$cpu" --timeout 600 --vs "$one" -- \
    sh -c "cd $work && exec $bin/tarnwell --batch --target-deviation 1e-7 --fpass 0.49 --engine $engine" |
    grep -E '^(farm-bench|A/B|A cpu|B cpu|A wall|B wall)'
done
