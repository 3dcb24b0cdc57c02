#!/usr/bin/env bash
# window_pictures.sh [BUILD]
#
# Regenerates the README's pictures of the four windows in both languages
# (docs/PROGRAM-LANG.png, the form after its first design) and, on a
# 1366x768 screen, with the analysis docked beside the form
# (docs/PROGRAM-LANG-1366.png), as scripts/analysis_pictures.sh does for the
# views. BUILD is the build folder (default build); needs xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tool=$build/tests/analysis/window_pictures
[ -x "$tool" ] || { echo "window_pictures not built in $build (cmake --build $build)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run not found (Debian package xvfb)" >&2; exit 77; }
out=$root/docs
mkdir -p "$out"
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1920x1080x24" "$tool" "$out" ""
xvfb-run -a -s "-screen 0 1366x768x24" "$tool" "$out" "-1366" --analysis
