#!/usr/bin/env bash
# installed_tree_test.sh BUILD_DIR VERSION PROGRAM...
#
# Installs the build stripped into a scratch DESTDIR under /usr, as the Debian
# package lays it out, and checks it as a desktop would: every program runs from the
# installed tree (--version, and a batch run of its defaults whose outputs must
# match the build folder's program byte for byte), every desktop entry
# validates and finds its program and icons, the metainfo validates against
# the installed entries, every manual page renders without warnings, and the
# Python package imports from the tree and designs what the program designs;
# no binary keeps the compiler's .comment or .note section, and the
# documentation is the user's README, pointing to the manual pages.
set -uo pipefail

build=$1
version=$2
shift 2
programs=("$@")
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
if ! DESTDIR=$root cmake --install "$build" --prefix /usr --strip >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi
usr=$root/usr
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# batch_run BIN FOLDER PROGRAM: the defaults, with every file the program can write.
batch_run() {
  local bin=$1 dir=$2 prog=$3
  local extra=()
  [ "$prog" = drevanta ] && extra=(--traces traces.csv)
  mkdir -p "$dir"
  (cd "$dir" && "$bin" --batch --picture picture.png "${extra[@]}" >stdout.txt 2>stderr.txt; echo $? >status.txt)
}

# png_size FILE: "WIDTHxHEIGHT" from the PNG header.
png_size() {
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))x$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
}

for prog in "${programs[@]}"; do
  id=io.github.firpairtools.${prog^}
  bin=$usr/bin/$prog
  [ -x "$bin" ] || { fail "$prog: not installed in bin/"; continue; }

  line=$("$bin" --version)
  [[ "$line" =~ ^"$prog $version (Qt "[0-9]+\.[0-9]+\.[0-9]+")"$ ]] || fail "$prog --version: '$line'"

  batch_run "$bin" "$scratch/installed/$prog" "$prog"
  batch_run "$build/bin/$prog" "$scratch/built/$prog" "$prog"
  [ "$(cat "$scratch/installed/$prog/status.txt")" = 0 ] || fail "$prog: batch run of the defaults: status $(cat "$scratch/installed/$prog/status.txt")"
  wanted=(picture.png stdout.txt)
  case $prog in
    tarnwell|bracklow) wanted+=(k-su.efc monitor.txt) ;;
    quenmoor) wanted+=(k-su.efc) ;;
    drevanta) wanted+=(traces.csv) ;;
  esac
  for f in "${wanted[@]}"; do
    [ -s "$scratch/installed/$prog/$f" ] || fail "$prog: batch run wrote no $f"
  done
  diff -r "$scratch/built/$prog" "$scratch/installed/$prog" >/dev/null ||
    fail "$prog: the installed program's outputs differ from the build's"

  entry=$usr/share/applications/$id.desktop
  if [ -f "$entry" ]; then
    # Hints and warnings count too: it prints nothing for a clean entry.
    out=$(desktop-file-validate "$entry" 2>&1)
    [ $? -eq 0 ] && [ -z "$out" ] || fail "desktop-file-validate: $out"
    grep -qx "Exec=$prog --desktop" "$entry" || fail "$id.desktop does not start $prog --desktop"
    grep -qx "Icon=$id" "$entry" || fail "$id.desktop does not name the icon $id"
  else
    fail "$prog: no desktop entry $id.desktop"
  fi
  [ -s "$usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "$prog: no scalable icon"
  for size in 48 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ -f "$png" ]; then
      [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
    else
      fail "$prog: no ${size} px icon"
    fi
  done

  page=$usr/share/man/man1/$prog.1.gz
  if [ -f "$page" ]; then
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $prog: $warnings"
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q -- "--version" || fail "man $prog does not describe --version"
  else
    fail "$prog: no manual page"
  fi
done

metainfo=$usr/share/metainfo/io.github.firpairtools.FirPairTools.metainfo.xml
if [ -f "$metainfo" ]; then
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo does not list release $version"
  # The validator does not look at the entries and programs the component
  # names; every installed one must be among them.
  for prog in "${programs[@]}"; do
    grep -q "<launchable type=\"desktop-id\">io.github.firpairtools.${prog^}.desktop</launchable>" "$metainfo" ||
      fail "metainfo does not launch ${prog}'s entry"
    grep -q "<binary>$prog</binary>" "$metainfo" || fail "metainfo does not provide $prog"
  done
else
  fail "no metainfo"
fi
readme=$usr/share/doc/fir-pair-tools/README.gz
if [ -f "$readme" ]; then
  for prog in "${programs[@]}"; do
    zcat "$readme" | grep -q "man $prog" || fail "README.gz does not point to man $prog"
  done
  ! zcat "$readme" | grep -qE 'build/bin|\./run|docs/.*\.png' || fail "README.gz speaks of the source tree"
fi
while IFS= read -r -d '' f; do
  if [ "$(head -c 4 "$f" | od -An -tx1 | tr -d ' ')" = 7f454c46 ]; then
    sections=$(readelf -SW "$f" | grep -oE ' \.(comment|note) ' | tr -d ' ' | tr '\n' ' ')
    [ -z "$sections" ] || fail "${f#"$root"} keeps $sections"
  fi
done < <(find "$usr" -type f -print0)
for f in README.gz copyright changelog.gz; do
  [ -s "$usr/share/doc/fir-pair-tools/$f" ] || fail "no share/doc/fir-pair-tools/$f"
done

# The Python package, where Debian's python3 looks for it: imported from the
# installed tree, it designs the same file as the built program.
pkg=$usr/lib/python3/dist-packages/firpair
if [ -d "$pkg" ]; then
  out=$(cd "$scratch" && PYTHONPATH=$usr/lib/python3/dist-packages /usr/bin/python3 -c '
import sys, firpair
assert firpair.__file__.startswith(sys.argv[1]), firpair.__file__
sys.stdout.buffer.write(firpair.tarnwell().coefficient_file)' "$usr" 2>&1 >"$scratch/python-k-su.efc") ||
    fail "python3 -c 'import firpair' from the installed tree: $out"
  cmp -s "$scratch/python-k-su.efc" "$scratch/built/tarnwell/k-su.efc" ||
    fail "firpair.tarnwell() from the installed tree differs from the built program's k-su.efc"
  for f in __init__.py __init__.pyi py.typed; do
    [ -e "$pkg/$f" ] || fail "no $f in the installed firpair"
  done
  for f in copyright changelog.gz; do
    [ -s "$usr/share/doc/python3-firpair/$f" ] || fail "no share/doc/python3-firpair/$f"
  done
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "installed tree: ${#programs[@]} programs checked"
