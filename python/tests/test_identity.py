"""The module gives the programs' bytes: "k-su.efc", "monitor.txt", the
exports and the traces, for the defaults and a dozen designs of each
program (largest included)."""
import numpy as np
import pytest

import firpair
from conftest import parse_extended

# (id, keyword arguments, batch options)
TARNWELL = [
    ("defaults", {}, []),
    ("order3", {"order": 3}, ["--order", "3"]),
    ("order15", {"order": 15}, ["--order", "15"]),
    ("p7-0.1-90", {"order": 7, "fpass": 0.1, "shift90": True}, ["--order", "7", "--fpass", "0.1", "--shift90"]),
    ("p95-0.02-90", {"order": 95, "fpass": "0.02", "shift90": True},
     ["--order", "95", "--fpass", "0.02", "--shift90"]),
    ("hz-48000", {"order": 61, "fpass": 21000, "fsample": 48000},
     ["--order", "61", "--fpass", "21000", "--fsample", "48000"]),
    ("p99-0.47", {"order": 99, "fpass": 0.47}, ["--order", "99", "--fpass", "0.47"]),
    ("p201-0.48", {"order": 201, "fpass": 0.48}, ["--order", "201", "--fpass", "0.48"]),
    ("p299-0.485", {"order": 299, "fpass": 0.485}, ["--order", "299", "--fpass", "0.485"]),
    ("largest", {"order": 499, "fpass": 0.49}, ["--order", "499", "--fpass", "0.49"]),
    ("largest-90", {"order": 499, "fpass": 0.01, "shift90": True}, ["--order", "499", "--fpass", "0.01", "--shift90"]),
    ("typed-0.450", {"fpass": "0.450"}, ["--fpass", "0.450"]),
    ("refused-order", {"order": 40}, ["--order", "40"]),
    ("refused-range", {"order": 301, "fpass": 0.45}, ["--order", "301"]),
]
BRACKLOW = [
    ("defaults", {}, []),
    ("keep-ends", {"delete_side_end": False}, ["--keep-side-end-coef"]),
    ("order8", {"order": 8, "fpass1": 0.2}, ["--order", "8", "--fpass1", "0.2"]),
    ("order12", {"order": 12, "fpass1": 0.15}, ["--order", "12", "--fpass1", "0.15"]),
    ("p100-0.02", {"order": 100, "fpass1": 0.02, "delete_side_end": False},
     ["--order", "100", "--fpass1", "0.02", "--keep-side-end-coef"]),
    ("hz-48000", {"order": 200, "fpass1": 600, "fsample": 48000},
     ["--order", "200", "--fpass1", "600", "--fsample", "48000"]),
    ("p400-0.01", {"order": 400, "fpass1": 0.01}, ["--order", "400", "--fpass1", "0.01"]),
    ("p500-0.01", {"order": 500, "fpass1": "0.01", "delete_side_end": False},
     ["--order", "500", "--fpass1", "0.01", "--keep-side-end-coef"]),
    ("largest", {"order": 1000, "fpass1": 0.005}, ["--order", "1000", "--fpass1", "0.005"]),
    ("refused-converge", {"order": 48, "fpass1": 0.1}, ["--order", "48", "--fpass1", "0.1"]),
    ("refused-form", {"order": 10}, ["--order", "10"]),
]
QUENMOOR = [
    ("defaults", {}, []),
    ("warning", {"order": 60, "fcenter": 0.02}, ["--order", "60", "--fcenter", "0.02"]),
    ("hz-90", {"order": 120, "fcenter": 3000, "fsample": 48000, "shift90": True},
     ["--order", "120", "--fcenter", "3000", "--fsample", "48000", "--shift90"]),
    ("largest", {"order": 2000, "fcenter": 0.0123, "alpha": 9}, ["--order", "2000", "--fcenter", "0.0123", "--alpha", "9"]),
    ("order1", {"order": 1}, ["--order", "1"]),
    ("odd-90", {"order": 61, "fcenter": 0.1, "shift90": True}, ["--order", "61", "--fcenter", "0.1", "--shift90"]),
    ("alpha3", {"order": 200, "fcenter": 0.25, "alpha": "3"}, ["--order", "200", "--alpha", "3"]),
    ("order11", {"order": 11, "fcenter": 0.4}, ["--order", "11", "--fcenter", "0.4"]),
    ("near-half", {"order": 100, "fcenter": 0.499}, ["--order", "100", "--fcenter", "0.499"]),
    ("refused-shape", {"fcenter": "-0.1"}, ["--fcenter", "-0.1"]),
    ("refused-half", {"order": 61, "fcenter": 0.5}, ["--order", "61", "--fcenter", "0.5"]),
]

CASES = ([pytest.param("tarnwell", kw, args, id=f"tarnwell-{name}") for name, kw, args in TARNWELL] +
         [pytest.param("bracklow", kw, args, id=f"bracklow-{name}") for name, kw, args in BRACKLOW] +
         [pytest.param("quenmoor", kw, args, id=f"quenmoor-{name}") for name, kw, args in QUENMOOR])


@pytest.mark.parametrize("program, kwargs, args", CASES)
def test_same_files_as_the_program(batch, program, kwargs, args):
    flat = program != "quenmoor"
    run = batch(program, *args, "--export", "txt:taps.txt")
    call = getattr(firpair, program)
    if run.returncode == 1:
        with pytest.raises((firpair.DesignRefused, firpair.DesignNotSettled)) as caught:
            call(**kwargs)
        assert caught.value.message in run.stderr
        assert not run.exists("k-su.efc")
        return
    assert run.returncode == 0, run.stderr
    design = call(**kwargs, **({"log": True} if flat else {}))
    assert design.coefficient_file == run.read("k-su.efc")
    if flat:
        assert design.log.encode() == run.read("monitor.txt")
    exported = parse_extended(run.read("taps.txt").decode().split())
    assert design.taps.dtype == np.longdouble
    assert np.array_equal(design.taps, exported)
    # The read-back lines of standard output.
    lines = run.stdout.splitlines()
    if flat:
        rb = design.read_back
        assert lines[:3] == [rb["fpass_fs"], rb["order_hint"], rb["passband_hint"]]
        assert lines[3] == f"(rep = {design.cycles})"
    else:
        assert lines[:2] == [f"fcenter(fs) : {design.read_back['fc_fs']}",
                             f"designed fcenter(fs) : {design.read_back['designed_fc_fs']}"]


def test_write_gives_the_programs_files(batch, tmp_path):
    run = batch("tarnwell", "--order", "99", "--fpass", "0.47")
    design = firpair.tarnwell(order=99, fpass=0.47, log=True)
    written = design.write(tmp_path)
    assert sorted(p.rsplit("/", 1)[1] for p in written) == ["k-su.efc", "monitor.txt"]
    for name in ("k-su.efc", "monitor.txt"):
        assert (tmp_path / name).read_bytes() == run.read(name), name


EXPORTS = [
    pytest.param("json", None, None, None, [], id="json"),
    pytest.param("h", None, None, "lpf", ["--export-name", "lpf"], id="h-named"),
    pytest.param("coe", 16, None, None, ["--quantize", "16"], id="coe-16"),
    pytest.param("mif", 18, 20, None, ["--quantize", "18:20"], id="mif-18-20"),
    pytest.param("csv", 8, None, None, ["--quantize", "8"], id="csv-8-saturating"),
]


@pytest.mark.parametrize("fmt, bits, frac, name, extra", EXPORTS)
def test_export_as_the_program(batch, tmp_path, fmt, bits, frac, name, extra):
    run = batch("bracklow", "--order", "100", "--fpass1", "0.02", "--export", f"{fmt}:out.{fmt}", *extra)
    assert run.returncode == 0, run.stderr
    design = firpair.bracklow(order=100, fpass1=0.02)
    path = tmp_path / f"mine.{fmt}"
    design.export(path, fmt, bits=bits, frac=frac, name=name)
    assert path.read_bytes() == run.read(f"out.{fmt}")


def test_quantize_and_measure_match_the_export(batch):
    run = batch("tarnwell", "--order", "99", "--fpass", "0.47", "--quantize", "12", "--export", "json:q.json")
    import json
    exported = json.loads(run.read("q.json"))
    design = firpair.tarnwell(order=99, fpass=0.47)
    quantized = firpair.quantize(design, 12)
    assert quantized.taps.tolist() == exported["quantized"]["taps"]
    assert quantized.frac == exported["quantized"]["frac"]
    measured = firpair.measure(design)
    assert float(measured.passband_deviation) == exported["measured"]["passbandDeviation"]
    assert float(measured.peak_gain) == exported["measured"]["peakGain"]
    assert measured == design.measured


@pytest.mark.parametrize("wave, degrees", [("square", 90), ("sweepSin", 0), ("impulse", -45), ("sq1_3_5", 180)],
                         ids=lambda v: str(v))
def test_simulate_equals_traces(batch, wave, degrees):
    run = batch("drevanta", "--wave", wave, "--scroll", str(degrees), "--traces", "t.csv")
    assert run.returncode == 0, run.stderr
    rows = [line.split(",") for line in run.read("t.csv").decode().splitlines()[1:]]
    traces = firpair.simulate(wave, degrees)
    assert len(rows) == 301
    for column, values in zip(range(1, 5), traces):
        assert np.array_equal(values, parse_extended([row[column] for row in rows])), column


def test_builtin_pair_equals_the_export(batch):
    run = batch("drevanta", "--export", "txt:pair.txt")
    u, v = firpair.drevanta_pair()
    columns = np.array([line.split() for line in run.read("pair.txt").decode().splitlines()])
    assert np.array_equal(u, parse_extended(columns[:, 0]))
    assert np.array_equal(v, parse_extended(columns[:, 1]))


@pytest.mark.parametrize("program, kwargs, args", [
    pytest.param("tarnwell", {"order": 99, "fpass": 0.47}, ["--order", "99", "--fpass", "0.47"], id="tarnwell-99"),
    pytest.param("bracklow", {"order": 100, "fpass1": 0.02}, ["--order", "100", "--fpass1", "0.02"], id="bracklow-100"),
])
def test_fast_engine_as_batch_engine_fast(batch, tmp_path, program, kwargs, args):
    run = batch(program, *args, "--engine", "fast", "--export", "json:f.json", "--export", "txt:f.txt")
    assert run.returncode == 0, run.stderr
    design = getattr(firpair, program)(**kwargs, engine="fast")
    assert design.engine == "fast" and not design.fell_back
    assert design.coefficient_file is None and design.log is None
    assert np.array_equal(design.taps, parse_extended(run.read("f.txt").decode().split()))
    design.export(tmp_path / "f.json")
    assert (tmp_path / "f.json").read_bytes() == run.read("f.json")
    exact = getattr(firpair, program)(**kwargs)
    assert design.passband_deviation <= exact.passband_deviation * (1 + 1e-6)
    with pytest.raises(ValueError):
        design.write(tmp_path)
