#!/usr/bin/env bash
# build_without_tests_test.sh SOURCE_DIR CMAKE
#
# Configures the project in a scratch folder as the package build does
# (BUILD_TESTING=OFF) with GoogleTest, Qt Test and Google Benchmark made
# unfindable, and checks that the build then links the programs, the icon
# renderer, the maker of the manual pages' options and completions
# (optiondoc) and the Python module, and nothing else: no test, test support
# or benchmark.
set -uo pipefail
source_dir=$1
cmake=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! "$cmake" -S "$source_dir" -B "$scratch" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
     -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON \
     -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log" >&2
  echo "FAIL: configure with -DBUILD_TESTING=OFF and without GoogleTest" >&2
  exit 1
fi
linked=$(ninja -C "$scratch" -t targets all |
  grep -oE 'CXX_(EXECUTABLE|MODULE_LIBRARY|SHARED_LIBRARY)_LINKER__[A-Za-z0-9_]+_Release' |
  sed -E 's/^CXX_[A-Z_]+_LINKER__//; s/_Release$//' | sort -u | tr '\n' ' ')
wanted="bracklow drevanta firpair_core optiondoc quenmoor svgtopng tarnwell "
if [ "$linked" != "$wanted" ]; then
  echo "FAIL: with BUILD_TESTING=OFF the build links: $linked(wanted: $wanted)" >&2
  exit 1
fi
echo "BUILD_TESTING=OFF: configured without GoogleTest; links $linked"
