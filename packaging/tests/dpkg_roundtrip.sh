#!/usr/bin/env bash
# dpkg_roundtrip.sh FIR_PAIR_TOOLS_DEB PYTHON3_FIRPAIR_DEB
#
# Installs both packages with dpkg on this machine, checks that they work
# where Debian puts them (the programs run, the module imports and has been
# byte-compiled), removes them again and checks that nothing of theirs is
# left: every path the packages hold and every __pycache__ folder beside the
# module. Needs root, and neither package installed before; on demand
# (scripts/package.sh --roundtrip), since it changes the system.
set -uo pipefail
tools_deb=$1
python_deb=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

[ "$(id -u)" -eq 0 ] || { echo "dpkg_roundtrip.sh: needs root" >&2; exit 2; }
for p in fir-pair-tools python3-firpair; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q installed; then
    echo "dpkg_roundtrip.sh: $p is installed already; remove it first" >&2
    exit 2
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# What the packages hold, as paths on the system ("./usr/bin/x" -> "/usr/bin/x").
for deb in "$tools_deb" "$python_deb"; do
  dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's,^\.,,; s,/$,,' | grep -v '^$'
done | sort -u >"$scratch/paths"
# Folders that other packages own as well (/usr, /usr/bin, ...) stay.
while read -r path; do
  [ -e "$path" ] && echo "$path"
done <"$scratch/paths" >"$scratch/before"

dpkg -i "$tools_deb" "$python_deb" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log" >&2; fail "dpkg -i"; }

module=$(cd / && /usr/bin/python3 -c 'import firpair, os; print(os.path.dirname(firpair.__file__))' 2>"$scratch/import.err") ||
  fail "import firpair after installation: $(cat "$scratch/import.err")"
if [ -n "$module" ]; then
  [ "$module" = /usr/lib/python3/dist-packages/firpair ] || fail "firpair imported from $module"
  ls "$module"/__pycache__/__init__.cpython-*.pyc >/dev/null 2>&1 || fail "firpair was not byte-compiled on installation"
fi
for prog in tarnwell bracklow quenmoor drevanta; do
  /usr/bin/$prog --version >/dev/null 2>&1 || fail "/usr/bin/$prog --version"
done
(cd "$scratch" && QT_QPA_PLATFORM=offscreen /usr/bin/tarnwell --batch >/dev/null 2>&1) || fail "tarnwell --batch"
zcat /usr/share/doc/fir-pair-tools/README.gz | grep -q "man tarnwell" || fail "the installed README does not point to the manual pages"

# Python writes its own caches too when a user imports a module whose .pyc
# is missing; removal must clean those as well.
rm -rf /usr/lib/python3/dist-packages/firpair/__pycache__
(cd / && env -u PYTHONDONTWRITEBYTECODE /usr/bin/python3 -c 'import firpair' && ls /usr/lib/python3/dist-packages/firpair/__pycache__/*.pyc >/dev/null) || fail "import firpair"

for p in python3-firpair fir-pair-tools; do
  dpkg --purge "$p" >"$scratch/remove.log" 2>&1 || { cat "$scratch/remove.log" >&2; fail "dpkg --purge $p"; }
  grep -i "warning" "$scratch/remove.log" >&2 && fail "dpkg --purge $p warned"
done

while read -r path; do
  [ -e "$path" ] && echo "$path"
done <"$scratch/paths" >"$scratch/after"
left=$(comm -13 "$scratch/before" "$scratch/after")
[ -z "$left" ] || fail "left after removal: $left"
[ ! -e /usr/lib/python3/dist-packages/firpair ] || fail "left after removal: $(find /usr/lib/python3/dist-packages/firpair)"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "dpkg round trip: both packages installed, worked and left nothing on removal"
