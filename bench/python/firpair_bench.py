#!/usr/bin/python3
"""The Python module's cost, measured on demand (not a test):

  1. call overhead: firpair.tarnwell() for the defaults against the bare core
     call (firpair_core_time: CheckFlatDesign + RunFlatDesign);
  2. the largest designs through the module against the batch programs
     (a whole run: process, design, files and picture);
  3. quantize and gain on 1001 taps, against the same in float64 numpy;
  4. target searches: designs run against a scan of every admissible order,
     and bracketed by the fast engine;
  5. response: 65537 points x 500 taps against scipy.signal.freqz (when
     python3-scipy is installed), on all cores and on one.

Run from the build folder (PYTHONPATH=python is set when missing):
    build/bench/firpair_bench.py [--reps N] [--quick]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent          # build/bench
BUILD = HERE.parent
sys.path.insert(0, str(BUILD / "python"))

import numpy as np  # noqa: E402

import firpair  # noqa: E402


def best_time(call, reps):
    """The shortest of `reps` runs: on a shared machine the least disturbed."""
    call()  # warms the pool and the limit table
    times = []
    for _ in range(reps):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
    return min(times)


def core_time(program, order, fpass, reps, threads=0):
    out = subprocess.run([str(HERE / "firpair_core_time"), program, str(order), str(fpass), str(reps), str(threads)],
                         capture_output=True, text=True, check=True)
    return float(out.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--reps", type=int, default=5)
    parser.add_argument("--quick", action="store_true", help="leave out the largest designs")
    parser.add_argument("--only-response", action="store_true", help="time the frequency response alone")
    parser.add_argument("--cpus", type=int, default=0,
                        help="pin the bench to this many CPUs (module, core and programs alike; default all)")
    options = parser.parse_args()
    reps = options.reps
    if options.cpus:
        # Before the module's pool starts: it takes the CPUs of the affinity
        # mask, as the programs and the core's timer (children) do.
        os.sched_setaffinity(0, sorted(os.sched_getaffinity(0))[:options.cpus])
    print(f"{len(os.sched_getaffinity(0))} CPUs")
    if options.only_response:
        return response_bench(reps)

    print("1. call overhead, Tarnwell defaults (best of 300)")
    for threads in (1, None):
        core = core_time("tarnwell", 39, "0.45", 300, threads or 0)
        module = best_time(lambda: firpair.tarnwell(threads=threads), 300)
        with_log = best_time(lambda: firpair.tarnwell(threads=threads, log=True), 300)
        print(f"   threads={threads}: core {core * 1e3:.3f} ms, module {module * 1e3:.3f} ms: overhead "
              f"{(module - core) * 1e3:.3f} ms (module/core {module / core:.3f}); with log=True {with_log * 1e3:.3f} ms")

    if not options.quick:
        print(f"2. largest designs, module against the batch program and the bare core "
              f"(interleaved, best of {reps})")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
        for program, kwargs, args in [
            ("tarnwell", {"order": 499, "fpass": 0.49}, ["--order", "499", "--fpass", "0.49"]),
            ("bracklow", {"order": 1000, "fpass1": 0.005}, ["--order", "1000", "--fpass1", "0.005"]),
        ]:
            call = getattr(firpair, program)
            call(**kwargs)
            module, batch, core = [], [], []
            with tempfile.TemporaryDirectory() as folder:
                # Side by side, one of each in turn, so that the machine's load
                # falls on all three alike.
                for _ in range(reps):
                    start = time.perf_counter()
                    call(**kwargs)
                    module.append(time.perf_counter() - start)
                    start = time.perf_counter()
                    subprocess.run([str(BUILD / "bin" / program), "--batch", *args], cwd=folder, env=env,
                                   check=True, capture_output=True)
                    batch.append(time.perf_counter() - start)
                    core.append(core_time(program, args[1], args[3], 1))
            m, b, c = min(module), min(batch), min(core)
            print(f"   {program} {args[1]}/{args[3]}: module {m:.3f} s, batch program {b:.3f} s, core {c:.3f} s: "
                  f"module/batch {m / b:.4f}, module/core {m / c:.4f}")

    print("3. the kit on 1001 taps")
    design = firpair.bracklow(order=1000, fpass1=0.005, delete_side_end=False)
    taps = design.taps
    assert len(taps) == 1001
    quantize = best_time(lambda: firpair.quantize(design, 16), 50)
    frac = firpair.quantize(design, 16).frac
    plain = best_time(lambda: np.rint(taps.astype(float) * 2.0 ** frac).astype(np.int64), 50)
    freqs = np.linspace(0, 0.5, 1001)
    gain = best_time(lambda: firpair.gain(design, freqs), 5)
    half = taps.astype(float)[500:]
    k = np.arange(len(half))
    plain_gain = best_time(lambda: np.abs(np.sin(2 * np.pi * np.outer(freqs, k)) @ (2 * half)), 5)
    measure = best_time(lambda: firpair.measure(design), 5)
    print(f"   quantize 16 bits {quantize * 1e6:.1f} us (float64 numpy rint {plain * 1e6:.1f} us: "
          f"{quantize / plain:.1f} x)")
    print(f"   gain at 1001 frequencies {gain * 1e3:.2f} ms, 80-bit Clenshaw (float64 numpy sine sum "
          f"{plain_gain * 1e3:.2f} ms: {gain / plain_gain:.1f} x); measure on 65537 points {measure * 1e3:.1f} ms")

    print("4. target searches: designs run against a scan of every admissible order")
    for program, target, fpass in [("tarnwell", 1e-6, 0.45), ("tarnwell", 1e-7, 0.49), ("bracklow", 1e-6, 0.05)]:
        start = time.perf_counter()
        found = firpair.min_order(program, deviation=target, fpass=fpass)
        search = time.perf_counter() - start
        edge = "fpass1" if program == "bracklow" else "fpass"
        step = 4 if program == "bracklow" else 2
        first = 8 if program == "bracklow" else 3
        start = time.perf_counter()
        scanned = 0
        order = first
        while True:  # the scan an engineer would run: every order up to the first that meets
            scanned += 1
            if getattr(firpair, program)(order=order, **{edge: fpass}).passband_deviation <= target:
                break
            order += step
        scan = time.perf_counter() - start
        assert order == found.order
        start = time.perf_counter()
        bracketed = firpair.min_order(program, deviation=target, fpass=fpass, engine="fast")
        fast = time.perf_counter() - start
        assert bracketed.order == found.order
        print(f"   ... bracketed by the fast engine: {bracketed.search.designs} designs "
              f"({bracketed.search.fast_designs} fast) in {fast:.2f} s ({search / fast:.1f} x faster than exact)")
        print(f"   {program} {edge} {fpass} deviation {target:g}: order {found.order}, "
              f"{found.search.designs} designs over {found.search.candidates} orders "
              f"(log2 {np.log2(found.search.candidates):.1f}) in {search:.2f} s; scan up to it {scanned} designs "
              f"in {scan:.2f} s ({scan / search:.1f} x)")
    start = time.perf_counter()
    edge = firpair.widest_edge("tarnwell", order=99, deviation=1e-6)
    print(f"   widest edge tarnwell 99 at 1e-6: fpass {edge.input_texts['fpass']}, {edge.search.designs} designs over "
          f"{edge.search.candidates} edges in {time.perf_counter() - start:.2f} s")

    response_bench(reps)


def response_bench(reps):
    print(f"5. response, 65537 points x 500 taps (tarnwell 499/0.49), best of {reps}")
    taps = firpair.tarnwell(order=499, fpass=0.49).taps
    taps64 = taps.astype(float)
    everywhere = best_time(lambda: firpair.response(taps, 65537), reps)
    alone = best_time(lambda: firpair.response(taps, 65537, threads=1), reps)
    line = f"   firpair.response {everywhere * 1e3:.1f} ms on all cores, {alone * 1e3:.1f} ms on one"
    try:
        from scipy.signal import freqz
    except ImportError:
        print(line + " (python3-scipy not installed: no freqz to compare)")
        return
    scipy = best_time(lambda: freqz(taps64, worN=65537), reps)
    print(line + f"; scipy.signal.freqz (float64) {scipy * 1e3:.1f} ms: response/freqz {everywhere / scipy:.2f} "
          f"(one core {alone / scipy:.2f})")


if __name__ == "__main__":
    main()
