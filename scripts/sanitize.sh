#!/usr/bin/env bash
# scripts/sanitize.sh: builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (window tests and benchmarks left
# out) and runs them. Any sanitizer report fails the run; the only leaks let
# through are those wholly inside fontconfig or D-Bus (scripts/lsan.supp).
# JOBS=N sets the number of build and test jobs (see scripts/jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
. scripts/jobs.sh
jobs=$(build_jobs)

# Reports must end the test that provokes them, so that CTest sees a failure.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DFIR_WINDOW_TESTS=OFF -DFIR_BENCHMARKS=OFF
fi
cmake --build build-asan -j "$jobs"
cd build-asan
ctest --output-on-failure -j "$jobs"
