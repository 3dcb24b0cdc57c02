#!/usr/bin/env bash
# scripts/package.sh: builds the Debian package of the four programs.
#
# Configures a Release build in build-package/ (apart from the everyday
# build/), builds it, and runs `cpack -G DEB` there. The package lands in
# build-package/ as fir-pair-tools_VERSION_ARCH.deb; it is then checked with
# lintian when lintian is installed. Install it with
#   sudo apt-get install ./build-package/fir-pair-tools_*.deb
# Debian's hardening flags are taken from dpkg-buildflags; they change no
# result (no flag that touches floating point). JOBS=N sets the number of
# build jobs (scripts/jobs.sh says what is used otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
. scripts/jobs.sh
dir=build-package
if [ ! -f "$dir/CMakeCache.txt" ]; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$dir" -j "$(build_jobs)"
(cd "$dir" && cpack -G DEB)
deb=$(ls -t "$dir"/*.deb | head -n 1)
echo "Package: $deb"
if command -v lintian >/dev/null; then
  lintian --info "$deb" || true
else
  echo "(lintian not installed: apt-get install lintian to check the package)"
fi
