"""Taps from elsewhere: float64 taps within the stated symmetry tolerance,
Quantized results wherever taps go, and the module-level export."""
import json

import numpy as np
import pytest

import firpair


def hann_lowpass(n, cut):
    """A windowed-sinc low-pass in float64, as scipy.signal.firwin makes one."""
    m = np.arange(n) - (n - 1) / 2
    return np.sinc(2 * cut * m) * 2 * cut * np.hanning(n + 2)[1:-1]


def convolved():
    # Two symmetric filters convolved: symmetric in exact arithmetic, off by
    # rounding in float64 (the np.convolve(firwin(41, .2), firwin(31, .3))).
    return np.convolve(hann_lowpass(41, 0.1), hann_lowpass(31, 0.15))


SYMMETRY = [
    ("convolved", convolved, "zero"),
    ("convolved-90", lambda: np.convolve(convolved(), [1.0, 0.0, -1.0]), "shift90"),
    ("just-within", lambda: np.array([1.0, 0.5, 1.0 + 0.9e-12]), "zero"),
    ("odd-90-centre-rounding", lambda: np.array([-1.0, 1e-13, 1.0]), "shift90"),
]


@pytest.mark.parametrize("make, phase", [pytest.param(m, p, id=i) for i, m, p in SYMMETRY])
def test_float_taps_within_the_tolerance_count_as_mirrored(make, phase):
    taps = make()
    q = firpair.quantize(taps, 16)
    sign = 1 if phase == "zero" else -1
    assert np.array_equal(q.taps, sign * q.taps[::-1])
    measured = firpair.measure(taps)
    assert measured.peak_gain > 0


def test_asymmetry_beyond_the_tolerance_is_refused():
    with pytest.raises(ValueError, match="neither symmetric nor antisymmetric"):
        firpair.quantize(np.array([1.0, 0.5, 1.0 + 2e-12]), 16)


def test_quantized_goes_where_taps_go():
    d = firpair.tarnwell(order=99, fpass=0.47)
    q = firpair.quantize(d, 12)
    scaled = np.ldexp(q.taps.astype(np.longdouble), -q.frac)
    assert firpair.measure(q, passband=d.passband) == firpair.measure(scaled, passband=d.passband)
    f = np.linspace(0, 0.5, 33)
    assert np.array_equal(firpair.gain(q, f), firpair.gain(scaled, f))
    # The quantised taps as exported measure the same.
    exported = d.export("/dev/null", "json", bits=12)
    assert exported.quantized_measured == firpair.measure(q, passband=d.passband)._replace(fsample=d.fsample)
    assert np.array_equal(firpair.quantize(q, 12, q.frac).taps, q.taps)


@pytest.mark.parametrize("fmt, bits", [("txt", None), ("coe", 16), ("mif", 18), ("h", None)])
def test_module_export_of_a_designs_taps_writes_its_taps(tmp_path, fmt, bits):
    d = firpair.bracklow(order=100, fpass1=0.02)
    mine = firpair.export(d.taps, tmp_path / f"a.{fmt}", bits=bits, name="bracklow")
    theirs = d.export(tmp_path / f"b.{fmt}", bits=bits)
    a, b = (tmp_path / f"a.{fmt}").read_text(), (tmp_path / f"b.{fmt}").read_text()
    if fmt == "h":  # the same arrays; the comment names the design's inputs
        body = lambda text: [line for line in text.splitlines() if not line.startswith(("//", " *", "/*"))]
        assert body(a) == body(b)
    else:
        assert a == b
    assert mine.measured.peak_gain == theirs.measured.peak_gain


def test_module_export_of_foreign_taps_states_their_figures(tmp_path):
    taps = convolved()
    exported = firpair.export(taps, tmp_path / "f.json", bits=16, passband=(0, 2400), fs=48000)
    data = json.loads((tmp_path / "f.json").read_text())
    assert data["program"] == "firpair" and data["length"] == len(taps)
    assert exported.path == str(tmp_path / "f.json") and exported.format == "json"
    measured = firpair.measure(taps, passband=(0, 2400), fs=48000)
    assert data["measured"]["passbandDeviation"] == float(measured.passband_deviation)
    assert exported.measured == measured and measured.fsample == 48000
    assert exported.quantized.bits == 16 and data["quantized"]["taps"] == exported.quantized.taps.tolist()
    with open(exported) as f:  # an Exported is a path
        assert f.read().startswith("{")
