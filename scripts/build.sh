#!/usr/bin/env bash
# Configures (once) and builds everything into build/. JOBS=N sets the number
# of compile jobs (scripts/jobs.sh says what is used otherwise);
# FIR_WERROR=ON makes every warning an error (./test and CI set it).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/jobs.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ -n "${FIR_WERROR:-}" ]; then
  cmake -S . -B build -DFIR_WERROR="$FIR_WERROR" >/dev/null
fi
cmake --build build -j "$(build_jobs)"
