"""firpair.response: freqz's names and shape, in fs units, against an
independently computed sum; gain on the same path."""
import os
import signal
import subprocess
import sys
import textwrap
import time

import numpy as np
import pytest

import firpair

PACKAGE_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(firpair.__file__)))


def direct_sum(taps, f):
    """sum h[n] e^{-i 2 pi f n}, term by term in numpy's extended complex."""
    n = np.arange(len(taps), dtype=np.longdouble)
    taps = np.asarray(taps, dtype=np.longdouble)
    return np.array([np.sum(taps * np.exp(np.clongdouble(-2j) * np.longdouble(np.pi) * x * n)) for x in f])


# (id, taps, worN, keywords, expected w)
CASES = [
    ("design-default", lambda: firpair.tarnwell(), 512, {}, np.arange(512) / 1024),
    ("design-whole", lambda: firpair.tarnwell(), 16, {"whole": True}, np.arange(16) / 16),
    ("bracklow-hz", lambda: firpair.bracklow(), 100, {"fs": 48000}, np.arange(100) * 240),
    ("radians", lambda: [1.0, 0.5, 0.25], 8, {"fs": 2 * np.pi}, np.arange(8) * np.pi / 8),
    ("asymmetric-points", lambda: [0.3, -1.0, 2.0, 0.1], [0, 0.1, 0.25, 0.5, 0.7], {}, [0, 0.1, 0.25, 0.5, 0.7]),
    ("points-hz", lambda: firpair.drevanta_pair()[1], np.array([100.0, 2000.0]), {"fs": 8000}, [100, 2000]),
    ("quantized", lambda: firpair.quantize(firpair.tarnwell(), 12), 64, {}, np.arange(64) / 128),
    ("one-tap", lambda: [2.0], 3, {}, np.arange(3) / 6),
]


@pytest.mark.parametrize("make, worN, kwargs, w_expected", [pytest.param(*c[1:], id=c[0]) for c in CASES])
def test_response_is_the_sum_at_the_frequencies_of_freqz(make, worN, kwargs, w_expected):
    taps = make()
    w, h = firpair.response(taps, worN, **kwargs)
    assert w.dtype == np.longdouble and h.dtype == np.clongdouble
    assert np.allclose(w.astype(float), np.asarray(w_expected, dtype=float), rtol=1e-15, atol=0)
    plain = (taps.taps if isinstance(taps, firpair.Design) else
             np.ldexp(taps.taps.astype(np.longdouble), -taps.frac) if isinstance(taps, firpair.Quantized) else taps)
    f = w / kwargs.get("fs", 1)
    reference = direct_sum(plain, f)
    scale = np.sum(np.abs(np.asarray(plain, dtype=np.longdouble)))
    # Both in 80 bits: they agree far beyond what float64 could tell.
    assert np.max(np.abs(h - reference)) <= 1e-16 * scale * len(plain)
    assert np.array_equal(firpair.gain(taps, w, **{k: v for k, v in kwargs.items() if k == "fs"}), np.abs(h))


def test_threads_do_not_change_a_bit():
    taps = firpair.tarnwell(order=499, fpass=0.49).taps
    _, everywhere = firpair.response(taps, 4099)
    _, alone = firpair.response(taps, 4099, threads=1)
    assert np.array_equal(everywhere, alone)


def test_group_delay():
    d = firpair.tarnwell(order=99, fpass=0.47)
    r = firpair.response(d, 200)
    assert np.allclose(r.group_delay.astype(float), 49.5, atol=1e-9)
    # h = [1, a]: tau = (a^2 + a cos w) / (1 + 2 a cos w + a^2).
    a = 0.5
    r = firpair.response([1.0, a], 50, fs=2 * np.pi)
    c = np.cos(r.w.astype(float))
    assert np.allclose(r.group_delay.astype(float), (a * a + a * c) / (1 + 2 * a * c + a * a), atol=1e-15)
    assert np.isnan(firpair.response([1.0, -1.0], [0.0]).group_delay[0])  # H(0) = 0


def test_response_pickles_and_unpacks():
    import pickle
    r = firpair.response(firpair.tarnwell(), 32)
    back = pickle.loads(pickle.dumps(r))
    w, h = back
    assert np.array_equal(w, r.w) and np.array_equal(h, r.h)
    assert np.array_equal(back.group_delay, r.group_delay)


def test_against_scipy_freqz_when_present():
    signal_ = pytest.importorskip("scipy.signal")
    taps = firpair.tarnwell(order=499, fpass=0.49).taps64
    w_scipy, h_scipy = signal_.freqz(taps, worN=1024)
    w, h = firpair.response(taps, 1024)
    assert np.allclose(w.astype(float) * 2 * np.pi, w_scipy, rtol=1e-15)
    assert np.allclose(h.astype(complex), h_scipy, atol=1e-13)
    w_hz, h_hz = firpair.response(taps, 1024, fs=48000, whole=True)
    w_scipy, h_scipy = signal_.freqz(taps, worN=1024, fs=48000, whole=True)
    assert np.allclose(w_hz.astype(float), w_scipy, rtol=1e-15) and np.allclose(h_hz.astype(complex), h_scipy,
                                                                                atol=1e-13)


BAD = [
    ("nan", lambda: firpair.response([1.0], [np.nan]), ValueError),
    ("inf", lambda: firpair.gain([1.0], [np.inf]), ValueError),
    ("complex", lambda: firpair.gain([1.0], [0.1 + 0.2j]), TypeError),
    ("complex-scalar", lambda: firpair.gain([1.0], 0.1j), TypeError),
    ("text", lambda: firpair.response([1.0], ["0.1"]), TypeError),
    ("two-d", lambda: firpair.gain([1.0], [[0.1]]), ValueError),
    ("worN-zero", lambda: firpair.response([1.0], 0), ValueError),
    ("worN-huge", lambda: firpair.response([1.0], 1 << 30), ValueError),
    ("worN-bool", lambda: firpair.response([1.0], True), TypeError),
    ("fs-negative", lambda: firpair.response([1.0], 8, fs=-1), ValueError),
    ("fs-nan", lambda: firpair.gain([1.0], [0.1], fs=np.nan), ValueError),
    ("fs-complex", lambda: firpair.gain([1.0], [0.1], fs=1j), TypeError),
    ("empty-taps", lambda: firpair.response([], 8), ValueError),
    ("too-many-taps", lambda: firpair.gain(np.ones(firpair.MAX_TAPS + 1), [0.1]), ValueError),
]


@pytest.mark.parametrize("call, error", [pytest.param(c, e, id=i) for i, c, e in BAD])
def test_bad_arguments(call, error):
    with pytest.raises(error):
        call()


CHILD = textwrap.dedent("""
    import numpy as np, firpair
    print("running", flush=True)
    firpair.response(np.ones(65536), 2000000)
    print("completed")
""")


def test_ctrl_c_stops_a_long_response():
    child = subprocess.Popen([sys.executable, "-c", CHILD], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True, env=dict(os.environ, PYTHONPATH=PACKAGE_ROOT))
    assert child.stdout.readline().strip() == "running"
    time.sleep(0.5)
    child.send_signal(signal.SIGINT)
    out, err = child.communicate(timeout=120)
    assert "KeyboardInterrupt" in err and "completed" not in out, (out, err)
