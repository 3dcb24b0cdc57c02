"""Units: frequencies go in with fs= (or the design's fsample) and come out
in fs units and, under *_hz names, in the design's unit."""
import numpy as np
import pytest

import firpair

# (id, design in Hz, the same design in fs units, fsample)
PAIRS = [
    ("tarnwell", lambda: firpair.tarnwell(order=61, fpass=21000, fsample=48000),
     lambda: firpair.tarnwell(order=61, fpass=0.4375), 48000),
    ("tarnwell-90", lambda: firpair.tarnwell(order=75, fpass=800, fsample=16000, shift90=True),
     lambda: firpair.tarnwell(order=75, fpass=0.05, shift90=True), 16000),
    ("bracklow", lambda: firpair.bracklow(order=200, fpass1=600, fsample=48000),
     lambda: firpair.bracklow(order=200, fpass1=0.0125), 48000),
    ("quenmoor", lambda: firpair.quenmoor(order=120, fcenter=3000, fsample=48000, shift90=True),
     lambda: firpair.quenmoor(order=120, fcenter=0.0625, shift90=True), 48000),
]


@pytest.mark.parametrize("in_hz, in_fs, fsample", [pytest.param(*p[1:], id=p[0]) for p in PAIRS])
def test_frequencies_in_both_units(in_hz, in_fs, fsample):
    d, n = in_hz(), in_fs()
    assert d.fsample == fsample and isinstance(d.fsample, np.longdouble) and n.fsample == 1
    assert np.array_equal(d.taps, n.taps)  # fpass/fsample is exact here: the same design
    assert d.peak_frequency == n.peak_frequency
    assert d.peak_frequency_hz == d.peak_frequency * fsample
    assert d.measured.fsample == fsample and d.measured.peak_frequency_hz == d.peak_frequency_hz
    if d.passband is not None:
        assert d.passband == n.passband
        assert tuple(d.passband_hz) == tuple(np.longdouble(x) * fsample for x in n.passband)
        assert isinstance(d.inputs["fsample"], np.longdouble) and isinstance(d.inputs["order"], int)
    else:
        assert d.designed_fcenter == n.designed_fcenter
        assert d.designed_fcenter_hz == d.designed_fcenter * fsample
    f_hz = np.array([0, 1000, 5000, 20000], dtype=np.longdouble)
    assert np.array_equal(firpair.gain(d, f_hz, fs=fsample), firpair.gain(d, f_hz / fsample))
    w, h = firpair.response(d, f_hz, fs=fsample)
    assert np.array_equal(w, f_hz) and np.array_equal(np.abs(h), firpair.gain(d, f_hz / fsample))
    if d.passband is not None:
        band_hz = d.passband_hz
        assert firpair.measure(d.taps, passband=band_hz, fs=fsample).passband_deviation == \
            firpair.measure(d.taps, passband=tuple(b / fsample for b in band_hz)).passband_deviation


def test_limits_in_both_units():
    limits = firpair.limits("bracklow", order=200, fpass=600, fsample=48000)
    assert limits.fsample == 48000
    assert limits.edge == tuple(e / 48000 for e in limits.edge_hz)
