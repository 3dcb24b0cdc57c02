#!/usr/bin/env bash
# scripts/package.sh: builds the Debian packages of the four programs and of
# the Python module, and checks them.
#
# Configures a Release build without tests or benchmarks (BUILD_TESTING=OFF)
# in build-package/ (apart from the everyday build/), builds it, and runs
# `cpack -G DEB` there. The packages land in build-package/ as
# fir-pair-tools_VERSION_ARCH.deb and python3-firpair_VERSION_ARCH.deb; each
# is then checked with `lintian --pedantic` (installed first when missing),
# and any error or warning fails the script (pedantic and info tags are
# shown, not counted). Install them with
#   sudo apt-get install ./build-package/fir-pair-tools_*.deb ./build-package/python3-firpair_*.deb
# With --roundtrip (as root) both packages are then installed with dpkg,
# tried and removed again, and nothing of theirs may be left
# (packaging/tests/dpkg_roundtrip.sh).
# Debian's hardening flags are taken from dpkg-buildflags; they change no
# result (no flag that touches floating point). JOBS=N sets the number of
# build jobs (scripts/jobs.sh says what is used otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
roundtrip=0
case "${1:-}" in
  "") ;;
  --roundtrip) roundtrip=1 ;;
  *) echo "usage: scripts/package.sh [--roundtrip]" >&2; exit 2 ;;
esac
scripts/setup.sh lintian
. scripts/jobs.sh
dir=build-package
if [ ! -f "$dir/CMakeCache.txt" ]; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
else
  # A folder configured before the packages left the tests out.
  cmake -S . -B "$dir" -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$dir" -j "$(build_jobs)"
rm -f "$dir"/*.deb
(cd "$dir" && cpack -G DEB)
status=0
for deb in "$dir"/*.deb; do
  echo "Package: $deb"
  # Root is where CI and the set-up run; lintian only says so.
  lintian --pedantic --info --fail-on error,warning "$deb" || status=1
done
[ "$status" -eq 0 ] || echo "lintian found errors or warnings (above)" >&2
if [ "$status" -eq 0 ] && [ "$roundtrip" -eq 1 ]; then
  packaging/tests/dpkg_roundtrip.sh "$dir"/fir-pair-tools_*.deb "$dir"/python3-firpair_*.deb || status=1
fi
exit "$status"
