#!/usr/bin/env bash
# Installs what the build, the programs and the tests need, from Debian's
# packages; quick when everything is already there. Packages named as
# arguments are installed too (scripts/package.sh adds lintian).
set -euo pipefail

packages=(
  cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-charts-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  nlohmann-json3-dev
  fonts-ipafont-gothic
  xvfb xauth
  desktop-file-utils appstream man-db dpkg-dev file
  pybind11-dev python3-dev python3-numpy python3-pytest python3-mpmath python3-setuptools python3-wheel python3-venv
  mypy
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
