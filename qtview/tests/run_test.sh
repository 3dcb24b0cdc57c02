#!/usr/bin/env bash
# run_test.sh RUN BIN_DIR: ./run, called from another folder, starts the
# program there, so its files land where the user is. Skips (77) when the
# program was not built.
set -euo pipefail
run=$1
bin=$(cd "$2" && pwd)
[ -x "$bin/tarnwell" ] || { echo "tarnwell not built"; exit 77; }
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
cd "$here"
RUN_SKIP_BUILD=1 RUN_BIN_DIR="$bin" "$run" tarnwell --batch --order 9 >/dev/null
[ -s "$here/k-su.efc" ] && [ -s "$here/monitor.txt" ] || { echo "no files in the caller's folder"; exit 1; }
echo "files written into the caller's folder"
