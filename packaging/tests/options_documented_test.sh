#!/usr/bin/env bash
# options_documented_test.sh BIN_DIR PACKAGING_BUILD_DIR PROGRAM...
#
# Every option that PROGRAM --help lists is an item of the OPTIONS section of
# the built manual page, and the built bash completion offers exactly those
# options; it completes the choices of a value (--engine, --lang, --wave, the
# views and formats before a colon) and file names where a file is taken.
set -uo pipefail

bin=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
shift 2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/some-file.png"

# complete PROGRAM WORD...: what the completion offers for the last word,
# one a line, sorted.
complete_words() {
  local prog=$1
  shift
  (cd "$scratch" && bash -c '
    source "$1"; shift
    prog=$1; shift
    COMP_WORDS=("$prog" "$@"); COMP_CWORD=$#
    "_$prog"
    printf "%s\n" "${COMPREPLY[@]}"' _ "$build/completions/$prog" "$prog" "$@" 2>/dev/null) | sort
}

expect_completion() {  # expect_completion PROGRAM "EXPECTED WORDS" WORD...
  local prog=$1 expected=$2
  shift 2
  local got
  got=$(complete_words "$prog" "$@" | tr '\n' ' ' | sed 's/ $//')
  [ "$got" = "$expected" ] || fail "$prog: completing '$*' gives '$got', not '$expected'"
}

for prog in "$@"; do
  help=$("$bin/$prog" --help) || { fail "$prog --help"; continue; }
  options=$(sed -nE 's/^  (-h, )?(--[a-z0-9-]+).*/\2/p' <<<"$help" | sort)
  [ -n "$options" ] || { fail "$prog --help lists no options"; continue; }
  grep -q -- '^  -h, --help' <<<"$help" || fail "$prog --help does not list -h"

  page=$build/man/$prog.1
  [ -f "$page" ] || { fail "$prog: no manual page $page"; continue; }
  # The items of OPTIONS: the names on the line after each .TP, unescaped.
  items=$(awk '/^\.SH OPTIONS/{on=1; next} /^\.SH /{on=0} on && prev == ".TP" {print} {prev=$0}' "$page" |
          sed -E 's/^\.BI? //; s/\\-/-/g; s/"//g' | tr ' ,' '\n\n' | grep -- '^-' | sort)
  for option in $options; do
    grep -qx -- "$option" <<<"$items" || fail "$prog: $option is in --help but not in the manual page's OPTIONS"
  done
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$prog: the manual page renders with warnings: $warnings"

  offered=$(complete_words "$prog" "--" | grep -v '^-h$')
  [ "$offered" = "$options" ] || fail "$prog: the completion offers $(echo $offered), --help lists $(echo $options)"
  expect_completion "$prog" "ja" "--lang" "j"
  expect_completion "$prog" "some-file.png" "--batch" "--picture" "so"
done

# Choices of a value, and files after VIEW: or FORMAT: (':' breaks words).
if [[ " $* " == *" tarnwell "* ]]; then
  expect_completion tarnwell "exchange fast" --batch --engine ""
  expect_completion tarnwell "=exchange =fast" --batch --engine =
  expect_completion tarnwell "fast" --batch --engine = f
  expect_completion tarnwell "magnitude: ripple: taps:" --batch --analysis ""
  expect_completion tarnwell "coe: csv: h: json: mif: txt:" --batch --export ""
  expect_completion tarnwell "some-file.png" --batch --analysis taps : so
  expect_completion tarnwell ":some-file.png" --batch --export csv :
  expect_completion tarnwell "" --batch --order ""
fi
if [[ " $* " == *" drevanta "* ]]; then
  expect_completion drevanta "sin sq1_3_5 square sweepSin" --batch --wave s
  expect_completion drevanta "csv: h: json: txt:" --batch --export ""
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "every option of --help is in the manual page and the completion"
