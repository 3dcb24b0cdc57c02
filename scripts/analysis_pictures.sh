#!/usr/bin/env bash
# analysis_pictures.sh [BIN]
#
# Regenerates the README's pictures of the response analysis (docs/analysis-*.png)
# with the programs' --analysis option, from real designs. BIN is the folder
# of the built programs (default build/bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
out=$root/docs
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$bin/quenmoor" --batch --order 120 --fcenter 0.2 \
  --analysis "magnitude:$out/analysis-magnitude.png" --analysis "taps:$out/analysis-taps.png" >/dev/null
"$bin/drevanta" --batch --scroll 45 --analysis "pair:$out/analysis-pair.png" >/dev/null
# The ripple view needs a passband: the default tarnwell design.
"$bin/tarnwell" --batch --analysis "ripple:$out/analysis-ripple.png" >/dev/null
ls -l "$out"/analysis-*.png
