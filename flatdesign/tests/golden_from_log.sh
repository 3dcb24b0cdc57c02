#!/bin/sh
# Where the logged golden values of the flat tests come from: the programs'
# own "monitor.txt" and "k-su.efc" of batch runs of the same designs, taken
# when the tests were written. They are regression anchors (a change to any
# digit of the log shows), not independent references: the independent ones
# are the mpmath values beside them.
#
#   golden_from_log.sh BIN_DIR            prints each value as the tests write it
#   golden_from_log.sh BIN_DIR TEST_DIR   also fails unless each printed value
#                                         appears in the test file that uses it
set -eu
bin=$(cd "$1" && pwd)
tests=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# run NAME PROGRAM ARGS...: a batch run in its own folder.
run() {
  name=$1 program=$2
  shift 2
  mkdir -p "$work/$name"
  (cd "$work/$name" && "$bin/$program" --batch "$@" >/dev/null)
}

# A log number such as 3.2143312E-0004 as the C++ literal 3.2143312e-4L.
literal() {
  printf '%s\n' "$1" | sed -E 's/E([-+])0*([0-9])/e\1\2/; s/e\+/e/; s/$/L/'
}

# show FILE VALUE WHAT: prints the value and, with TEST_DIR, looks for it.
show() {
  printf '%-22s %-26s %s\n' "$1" "$2" "$3"
  if [ -n "$tests" ] && ! grep -qF -- "$2" "$tests/$1"; then
    echo "  not in $1" >&2
    status=1
  fi
}

# The crLF lines of a file, line N counted from 0 as the tests count them.
line() { sed -n "$(($2 + 1))p" "$1" | tr -d '\r'; }

# The n-th (1-based) ripple line's maximum, minimum; the last with n = '$'.
ripple() {
  grep '^(ripple = ' "$1" | tr -d '\r' | sed -n "$2p" |
    sed -E 's/^\(ripple = ([^ ]+) ~ ([^/]+)\/\/.*/\1 \2/'
}

# The DFT process's [1] line.
coef1() { grep '^\[1\]' "$1" | tr -d '\r' | sed -E 's/^\[1\] *//'; }

run tarnwell tarnwell
run bracklow bracklow
run t3 tarnwell --order 3 --fpass 0.45
run t39s tarnwell --order 39 --fpass 0.05 --shift90
run b8 bracklow --order 8 --fpass1 0.05

# engine_test.cpp, Cycles.DefaultDesignsConvergeAsExpected: the last ripple
# line of the defaults; Cycles.TarnwellDefaultsFirstCycleDeviations: the first.
set -- $(ripple "$work/tarnwell/monitor.txt" '$')
show engine_test.cpp "$(literal "$1")" "tarnwell defaults, last ripple"
set -- $(ripple "$work/bracklow/monitor.txt" '$')
show engine_test.cpp "$(literal "$1")" "bracklow defaults, last ripple"
set -- $(ripple "$work/tarnwell/monitor.txt" 1)
show engine_test.cpp "$(literal "$1")" "tarnwell defaults, first ripple, max"
show engine_test.cpp "$(literal "$2")" "tarnwell defaults, first ripple, min"

# derivation_test.cpp, DerivationRun.SamplingTransformAndNormalisation: coef1.
show derivation_test.cpp "$(literal "$(coef1 "$work/t3/monitor.txt")")" "tarnwell 3 0.45, [1]"
show derivation_test.cpp "$(literal "$(coef1 "$work/t39s/monitor.txt")")" "tarnwell 39 0.05 shift90, [1]"
show derivation_test.cpp "$(literal "$(coef1 "$work/b8/monitor.txt")")" "bracklow 8 0.05, [1]"

# derivation_test.cpp, DerivationRun.CoefficientFilesOfBothPrograms: entries
# of the defaults' "k-su.efc".
for n in 7 8 26; do
  show derivation_test.cpp "\"$(line "$work/tarnwell/k-su.efc" $n)\"" "tarnwell k-su.efc line $n"
done
for n in 8 10 24; do
  show derivation_test.cpp "\"$(line "$work/bracklow/k-su.efc" $n)\"" "bracklow k-su.efc line $n"
done
exit $status
