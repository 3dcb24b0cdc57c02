#!/usr/bin/env bash
# compare_outputs.sh BEFORE_BIN AFTER_BIN [CASE_FILTER]
#
# Runs the same batch designs with two builds of the programs (each a folder
# holding tarnwell, bracklow, quenmoor and drevanta) and compares, case by case,
# the exit status, standard output, standard error and every file the run
# wrote (k-su.efc, monitor.txt, the picture, the traces, exports and
# analysis views), byte for byte.
# CASE_FILTER, when given, is an extended regular expression: only the cases
# whose line matches it run. Prints one line per differing case and a
# summary; exits 1 when anything differs.
#
# Typical use: build the commit before a change into one folder, the change
# into another, then
#   scripts/compare_outputs.sh /tmp/before/bin build/bin
set -uo pipefail

if [ $# -lt 2 ]; then
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
before=$(cd "$1" && pwd) || exit 2
after=$(cd "$2" && pwd) || exit 2
filter=${3:-}

# One case per line: PROGRAM ARGS... (--picture and --traces are added here,
# --traces unless the case gives its own).
cases() {
  # Defaults and the README's examples.
  echo "tarnwell"
  echo "bracklow"
  echo "quenmoor"
  echo "drevanta"
  echo "tarnwell --shift90 --fpass 0.05"
  echo "quenmoor --order 60 --fcenter 0.02"
  echo "quenmoor --order 120 --fcenter 3000 --fsample 48000 --shift90"
  echo "drevanta --wave square --scroll 90"
  # Tarnwell zero phase: orders over the range, edges near and at the limits.
  for o in 3 5 7 11 25 39 63 99 151 249 333 499; do echo "tarnwell --order $o --fpass 0.3"; done
  for f in 0.001 0.1 0.321 0.45 0.49 0.4999; do echo "tarnwell --order 25 --fpass $f"; done
  echo "tarnwell --order 499 --fpass 0.49"
  echo "tarnwell --order 101 --fpass 4500 --fsample 10000"
  echo "tarnwell --order 39 --fpass 0.45e-9 --fsample 1e-9"
  echo "tarnwell --order 39 --fpass 4.5e8 --fsample 1e9"
  # Tarnwell 90 degrees.
  for o in 3 9 39 95 199 299 499; do echo "tarnwell --shift90 --order $o --fpass 0.05"; done
  for f in 0.001 0.01 0.2 0.4 0.49; do echo "tarnwell --shift90 --order 39 --fpass $f"; done
  echo "tarnwell --shift90 --order 39 --fpass 1e-12"
  echo "tarnwell --shift90 --order 39 --fpass 1e-20"
  # Bracklow, with and without the end taps.
  for o in 8 12 36 100 252 500 1000; do echo "bracklow --order $o --fpass1 0.02"; done
  for f in 0.001 0.05 0.1 0.2 0.24; do echo "bracklow --order 36 --fpass1 $f"; done
  echo "bracklow --order 1000 --fpass1 0.005"
  echo "bracklow --order 36 --keep-side-end-coef"
  echo "bracklow --order 100 --fpass1 0.02 --keep-side-end-coef"
  echo "bracklow --order 64 --fpass1 300 --fsample 48000"
  # Quenmoor: both types, odd and even orders, other windows and centres.
  for o in 1 2 3 7 60 61 200 999 2000; do echo "quenmoor --order $o --fcenter 0.1"; done
  for o in 1 2 60 61 2000; do echo "quenmoor --shift90 --order $o --fcenter 0.2"; done
  for a in 0 1.5 4 10 20; do echo "quenmoor --order 80 --alpha $a --fcenter 0.15"; done
  for c in 0 0.001 0.05 0.4 0.4999 0.5; do echo "quenmoor --order 60 --fcenter $c"; done
  echo "quenmoor --order 300 --fcenter 7000 --fsample 44100"
  # Drevanta: every wave, angles, the scroll bar.
  for w in impulse square sin triangle sweepSin sq1_3_5 0 5; do echo "drevanta --wave $w"; done
  for p in -180 -90 -1 0 1 45 90 135 180; do echo "drevanta --wave sin --phase $p"; done
  for s in -180 -45 0 30 179 180; do echo "drevanta --wave triangle --scroll $s"; done
  echo "drevanta --phase 60"
  echo "drevanta --phase 30 --wave sq1_3_5 --scroll -120"
  # Refusals, conversion errors and usage errors.
  for o in 0 1 2 4 38 500 501 -3 abc 1e3 " 39" 2147483647 99999999999; do echo "tarnwell --order '$o'"; done
  for f in 0 0.5 0.6 -0.1 abc "" 1e5000 0x10; do echo "tarnwell --fpass '$f'"; done
  for f in 0 -1 abc 1e-5000; do echo "tarnwell --fsample '$f'"; done
  echo "tarnwell --order 499 --fpass 0.499"
  echo "tarnwell --shift90 --fpass 0"
  for o in 0 4 6 10 1004 1002 abc; do echo "bracklow --order '$o'"; done
  for f in 0 0.25 0.3 -0.01 x; do echo "bracklow --fpass1 '$f'"; done
  echo "bracklow --order 1000 --fpass1 0.0001"
  for o in 0 -1 2001 abc 99999999999; do echo "quenmoor --order '$o'"; done
  for v in 0 -1 x; do echo "quenmoor --fsample '$v'"; done
  for v in -1 x 1000 1e3; do echo "quenmoor --alpha '$v'"; done
  for v in -0.1 0.6 1 x; do echo "quenmoor --fcenter '$v'"; done
  # The refusals the design itself makes (after the checks): a peak above
  # the limit on either side, a 90-degree centre gain that underflows, an
  # alpha whose Bessel series overflows; and the forced zeros.
  echo "quenmoor --order 60 --fcenter 0.49"
  echo "quenmoor --shift90 --order 60 --fcenter 0.0$(printf '0%.0s' $(seq 4897))1"
  echo "quenmoor --alpha 1000000000000000000000000000000"
  echo "quenmoor --shift90 --fcenter 0"
  echo "quenmoor --order 61 --fcenter 1 --fsample 2"
  echo "quenmoor --shift90 --order 61 --fcenter 1 --fsample 2"
  for v in 4.5 abc 181 -181 "" 1e2; do echo "drevanta --phase '$v'"; done
  echo "drevanta --wave nosuch"
  echo "drevanta --scroll 181"
  echo "tarnwell --nosuch"
  echo "tarnwell --order"
  # Exports: every format, exact and quantised, of each program.
  local all="--export txt:e.txt --export csv:e.csv --export json:e.json --export h:e.h"
  local ints="$all --export coe:e.coe --export mif:e.mif"
  for p in "tarnwell" "tarnwell --shift90 --fpass 0.05" "tarnwell --order 499 --fpass 0.49" \
           "bracklow" "bracklow --order 100 --fpass1 0.02 --keep-side-end-coef" \
           "quenmoor" "quenmoor --order 61 --shift90 --fcenter 0.2"; do
    echo "$p $all"
    echo "$p $ints --quantize 16"
    echo "$p $ints --quantize 12:10 --export-name flt"
    echo "$p --export json:s.json --export h:s.h --quantize 4:6"
  done
  echo "bracklow --order 1000 --fpass1 0.005 --export json:e.json --quantize 18"
  echo "quenmoor --order 2000 --export h:e.h --export json:e.json --quantize 24"
  echo "drevanta $all"
  echo "drevanta $all --quantize 16"
  echo "drevanta $all --quantize 12:10 --export-name pair"
  echo "drevanta --wave square --scroll 45 --export json:s.json --export h:s.h --quantize 4"
  # Designs to a target: the answer's files; the search line says what proved it.
  echo "tarnwell --target-deviation 1e-4 --fpass 0.45"
  echo "tarnwell --target-deviation 2e-3 --fpass 0.05 --shift90 --export json:e.json"
  echo "tarnwell --target-deviation 1e-4 --order 39 --engine fast --export txt:e.txt"
  echo "bracklow --target-deviation 1e-3 --order 36"
  echo "bracklow --target-deviation 1e-6 --fpass1 0.1 --engine fast"
  # The second engine's largest designs, measured.
  echo "tarnwell --order 499 --fpass 0.49 --engine fast --export json:e.json --quantize 16"
  echo "bracklow --order 1000 --fpass1 0.005 --engine fast --export json:e.json"
  # Refused exports: the refusal, and what the run leaves.
  for p in tarnwell bracklow quenmoor drevanta; do
    echo "$p --export bad"
    echo "$p --export txt:"
    echo "$p --export coe:e.coe"
    echo "$p --export mif:e.mif --quantize 99"
    echo "$p --quantize 16"
    echo "$p --export-name x"
    echo "$p --export h:e.h --export-name 'a b'"
    echo "$p --export h:e.h --export-name int"
    echo "$p --export txt:e.txt --export txt:nodir/e.txt"
  done
  echo "tarnwell --order 4 --export txt:e.txt"
  echo "quenmoor --order 0 --export txt:e.txt"
  # Word lengths for a target and integer taps better than rounding.
  echo "tarnwell --min-bits 1e-3 --export json:e.json --export csv:e.csv"
  echo "tarnwell --shift90 --fpass 0.05 --min-bits 2e-3 --export h:e.h"
  echo "bracklow --order 100 --fpass1 0.02 --min-bits 8e-4 --export coe:e.coe --export json:e.json"
  echo "drevanta --min-bits 1e-2 --export json:e.json"
  echo "tarnwell --quantize 12 --optimise --export json:e.json --export h:e.h"
  echo "tarnwell --min-bits 1e-3 --optimise --export json:e.json"
  echo "tarnwell --min-bits 1e-6 --export json:e.json"
  echo "tarnwell --min-bits 0 --export json:e.json"
  echo "tarnwell --min-bits 1e-3 --quantize 16 --export json:e.json"
  echo "tarnwell --optimise --export json:e.json"
  echo "tarnwell --min-bits 1e-3"
  echo "quenmoor --min-bits 1e-3 --export json:e.json"
  # Response analysis views.
  for p in "tarnwell" "tarnwell --shift90 --fpass 0.05" "bracklow" "bracklow --order 1000 --fpass1 0.005"; do
    echo "$p --analysis magnitude:m.png --analysis ripple:r.png --analysis taps:t.svg"
    echo "$p --analysis ripple:r.svg --analysis magnitude:m.svg --export txt:e.txt --quantize 12"
  done
  echo "quenmoor --analysis magnitude:m.png --analysis taps:t.png"
  echo "quenmoor --order 120 --shift90 --analysis magnitude:m.svg --export txt:e.txt --quantize 10"
  echo "drevanta --analysis pair:p.png --analysis taps:t.svg"
  echo "drevanta --scroll 45 --analysis pair:p.svg"
  # Quantised curves over the views, the largest designs among them.
  for b in 8 16 20; do echo "tarnwell --analysis ripple:r.png --analysis magnitude:m.png --export txt:e.txt --quantize $b"; done
  echo "tarnwell --order 499 --fpass 0.49 --analysis ripple:r.png --analysis magnitude:m.png --export txt:e.txt --quantize 16"
  echo "bracklow --order 1000 --fpass1 0.005 --analysis ripple:r.png --analysis magnitude:m.png --export txt:e.txt --quantize 16"
  echo "drevanta --analysis pair:p.png --analysis taps:t.png --export txt:e.txt --quantize 12"
  # Ripples closer than the pixels: the filled band.
  echo "tarnwell --order 499 --fpass 0.49 --analysis ripple:r.png"
  echo "quenmoor --analysis ripple:r.png"
  echo "drevanta --analysis magnitude:m.png"
  echo "tarnwell --analysis bad:x.png"
  echo "tarnwell --analysis ripple:nodir/r.png"
  # Names the compilers predefine, a late failure and what follows it, files
  # that cannot be compared.
  echo "tarnwell --export h:e.h --export-name linux"
  echo "drevanta --export h:e.h --export-name unix"
  echo "tarnwell --export txt:/dev/full --analysis taps:t.png"
  echo "tarnwell --analysis taps:t.png --compare /dev/null"
  echo "tarnwell --analysis taps:t.png --compare nodir/x.txt"
  # Compared files: a short one (the views as they were) and a long one (each
  # set sampled by its own length, the long one through the transform).
  echo "tarnwell --analysis magnitude:m.png --analysis ripple:r.png --compare $fixtures/four.txt"
  echo "quenmoor --analysis taps:t.png --analysis magnitude:m.svg --compare $fixtures/four.txt --compare $fixtures/four.txt"
  echo "tarnwell --analysis taps:t.png --compare $fixtures/long.txt"
  echo "bracklow --analysis magnitude:m.png --analysis ripple:r.png --compare $fixtures/long.txt"
  # The two languages asked for: refusals, conversion, usage and file errors.
  for l in ja en; do
    echo "tarnwell --lang $l --order 40"
    echo "tarnwell --lang $l --shift90"
    echo "tarnwell --lang $l --order 5 --fpass 0.005"
    echo "bracklow --lang $l --order 38"
    echo "bracklow --lang $l --fpass1 0.3"
    echo "quenmoor --lang $l --fcenter 0.6"
    echo "quenmoor --lang $l --order 60 --fcenter 0.49"
    echo "quenmoor --lang $l --order 60 --fcenter 0.02"
    echo "tarnwell --lang $l --order 99999999999"
    echo "drevanta --lang $l --phase abc"
    echo "drevanta --lang $l --wave saw"
    echo "drevanta --lang $l --scroll 181"
    echo "drevanta --lang $l --scroll 1.5"
    echo "tarnwell --lang $l --bogus%2"
    echo "tarnwell --lang $l --export 'txt:nodir/a%2.txt'"
    echo "tarnwell --lang $l"
    echo "quenmoor --lang $l"
    echo "tarnwell --lang $l --export coe:e.coe"
    echo "tarnwell --lang $l --export pdf:e.pdf"
    echo "drevanta --lang $l --export mif:e.mif --quantize 12"
    echo "tarnwell --lang $l --export h:e.h --export-name linux"
    echo "tarnwell --lang $l --quantize 12"
    echo "quenmoor --lang $l --min-bits 1e-3 --export json:e.json"
    echo "tarnwell --lang $l --min-bits 0 --export json:e.json"
    echo "tarnwell --lang $l --min-bits 1e-6 --export json:e.json"
    echo "tarnwell --lang $l --analysis taps:t.png --compare $fixtures/bad.txt"
    echo "tarnwell --lang $l --analysis taps:t.png --compare $fixtures"
    echo "quenmoor --lang $l --analysis phase:x.png"
    echo "quenmoor --lang $l --analysis ripple:x.png"
    echo "tarnwell --lang $l --compare $fixtures/four.txt"
    echo "tarnwell --lang $l --export txt:k-su.efc"
    echo "tarnwell --lang $l --analysis taps:t.png --compare $fixtures/order.efc"
  done
  # The command line: "-" for standard output, values checked before the run,
  # what was typed said as typed.
  echo "tarnwell --export json:-"
  echo "drevanta --export txt:- --quantize 12"
  echo "drevanta --traces -"
  echo "drevanta --traces - --export txt:-"
  echo "tarnwell --analysis taps:-"
  echo "bracklow --analysis ripple:- --analysis taps:t.svg"
  echo "tarnwell --target-deviation nan"
  echo "tarnwell --target-deviation 1e-30"
  echo "tarnwell --lang ja --engine slow"
  echo "tarnwell -- --order 5"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Files for --compare: four mirrored taps, and 3001 taps of a windowed
# low-pass (more than the sum term by term pays for).
fixtures=$work/fixtures
mkdir -p "$fixtures"
printf '0.25\n0.5\n0.5\n0.25\n' >"$fixtures/four.txt"
printf '0.5\nabc\n' >"$fixtures/bad.txt"
printf 'order : 9\r\nphase : zero\r\ncoefNum : 2\r\ncoefList :\r\n 0.5\r\n 0.5\r\nend;\r\n' >"$fixtures/order.efc"
awk 'BEGIN { pi = atan2(0, -1); for (n = 0; n < 3001; n++) { x = n - 1500;
       h = (x == 0) ? 0.4 : sin(pi * x * 0.4) / (pi * x); printf "%.17g\n", h * (0.54 + 0.46 * cos(pi * x / 1501)) } }' \
  >"$fixtures/long.txt"

run_one() {  # run_one BIN_DIR OUT_DIR PROGRAM ARGS...
  local bin=$1 out=$2 prog=$3
  shift 3
  mkdir -p "$out"
  local extra=(--picture picture.png)
  [ "$prog" = drevanta ] && [[ " $* " != *" --traces "* ]] && extra+=(--traces traces.csv)
  (cd "$out" && "$bin/$prog" --batch "$@" "${extra[@]}" >stdout.txt 2>stderr.txt </dev/null; echo $? >status.txt)
}

total=0
differ=0
while IFS= read -r line; do
  [ -n "$filter" ] && ! grep -qE -- "$filter" <<<"$line" && continue
  total=$((total + 1))
  eval "set -- $line"
  run_one "$before" "$work/$total/before" "$@"
  run_one "$after" "$work/$total/after" "$@"
  if ! diff -r -q "$work/$total/before" "$work/$total/after" >"$work/$total/diff" 2>&1; then
    differ=$((differ + 1))
    echo "DIFFERS: $line"
    sed 's/^/    /' "$work/$total/diff"
  fi
done < <(cases)

echo "$total cases, $((total - differ)) identical, $differ differ"
[ "$differ" -eq 0 ]
