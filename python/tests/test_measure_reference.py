"""The measured figures against a 50-digit reference (mpmath): the largest
||G| - 1| over the passband and the peak gain, found here on their own. Each
extremum is located by Newton's method on A' in double precision (near an
extremum an error in its position costs only its square in the value), and
the gain there and at the band's edges is summed over the full taps at 50
digits. The module's figures must agree to 1e-12 relative: the deviations of
the largest designs are some 3e-8, below what the extended format resolves
next to a gain of 1 (5e-20 absolute, 2e-12 relative), so this holds only
when the figures are summed in more than the extended format."""
import mpmath
import numpy as np
import pytest

import firpair

mpmath.mp.dps = 50
RELATIVE = 1e-12


def _exact(value):
    """A numpy.longdouble as an mpmath number, bit for bit."""
    mantissa, exponent = np.frexp(np.longdouble(value))
    return mpmath.ldexp(mpmath.mpf(int(np.ldexp(mantissa, 64))), int(exponent) - 64)


class Amplitude:
    """A(f) of symmetric (cosine) or antisymmetric (sine) full taps: the sum
    over every tap of h[n] cos or sin(2 pi f (n - c)), c the centre."""

    def __init__(self, taps, phase):
        self.cosine = phase == "zero"
        c = (len(taps) - 1) / 2
        keep = np.nonzero(taps)[0]
        self.h = np.asarray(taps, dtype=float)[keep]
        self.d = keep - c
        self.h_mp = [_exact(taps[n]) for n in keep]
        self.d_mp = [mpmath.mpf(int(n)) - mpmath.mpf(len(taps) - 1) / 2 for n in keep]

    def derivatives(self, f):
        """A, A' and A'' (with respect to f) in double precision, f an array."""
        w = 2 * np.pi * self.d
        phase = np.outer(f, w)
        c, s = np.cos(phase), np.sin(phase)
        if self.cosine:
            return c @ self.h, -(s @ (self.h * w)), -(c @ (self.h * w * w))
        return s @ self.h, c @ (self.h * w), -(s @ (self.h * w * w))

    def exact(self, f):
        """|A(f)| at 50 digits, f a longdouble taken exactly."""
        x = 2 * mpmath.pi * _exact(f)
        trig = mpmath.cos if self.cosine else mpmath.sin
        return abs(mpmath.fsum(h * trig(x * d) for h, d in zip(self.h_mp, self.d_mp)))


def _extrema(amp, low, high, length):
    """The critical points of A in [low, high], to double precision: from
    each local maximum of |A| and, near a gain of 1, minimum on a grid of 32
    points a period of the highest harmonic."""
    points = max(64, int(16 * length * (high - low)) + 2)
    f = np.linspace(float(low), float(high), points)
    a = np.abs(amp.derivatives(f)[0])
    inner = np.arange(1, points - 1)
    is_max = (a[inner] >= a[inner - 1]) & (a[inner] >= a[inner + 1])
    is_min = (a[inner] <= a[inner - 1]) & (a[inner] <= a[inner + 1]) & (np.abs(a[inner] - 1) < 0.5)
    start = inner[is_max | is_min]
    lo, hi, x = f[start - 1], f[start + 1], f[start].copy()
    for _ in range(12):
        _, d1, d2 = amp.derivatives(x)
        step = np.where(d2 != 0, d1 / np.where(d2 != 0, d2, 1), 0)
        x = np.clip(x - step, lo, hi)
    return [np.longdouble(v) for v in x]


def _reference(taps, phase, band):
    amp = Amplitude(taps, phase)
    length = len(taps)
    deviation = None
    if band is not None:
        low, high = (np.longdouble(v) for v in band)
        points = _extrema(amp, low, high, length) + [low, high]
        deviation = max(abs(amp.exact(f) - 1) for f in points)
    points = _extrema(amp, np.longdouble(0), np.longdouble(0.5), length) + [np.longdouble(0), np.longdouble(0.5)]
    values = np.array([float(amp.derivatives(np.array([float(f)]))[0][0]) for f in points])
    # The peak among the maxima within double precision's reach of the best.
    best = np.max(np.abs(values))
    peak = max(amp.exact(f) for f, v in zip(points, values) if abs(v) >= best * (1 - 1e-9))
    return deviation, peak


def _agrees(measured, reference):
    return abs(_exact(measured) - reference) <= RELATIVE * reference


def _design(program, order, edge, shift90, engine):
    if program == "tarnwell":
        return firpair.tarnwell(order=order, fpass=edge, shift90=shift90, engine=engine)
    return firpair.bracklow(order=order, fpass1=edge, engine=engine)


def _random_designs(count, seed=20270103):
    """Seeded random designs that the programs accept."""
    rng = np.random.default_rng(seed)
    found = []
    while len(found) < count:
        if rng.integers(3) < 2:
            shift90 = bool(rng.integers(2))
            edge = rng.uniform(0.3, 0.49) if not shift90 else rng.uniform(0.01, 0.2)
            case = ("tarnwell", int(2 * rng.integers(8, 150) + 1), f"{edge:.4f}", shift90)
        else:
            case = ("bracklow", int(4 * rng.integers(3, 100)), f"{rng.uniform(0.005, 0.2):.4f}", False)
        try:
            _design(*case, "fast")
        except firpair.DesignRefused:
            continue
        found.append(case)
    return found


@pytest.mark.parametrize("program,order,edge,shift90,engine", [
    ("tarnwell", 499, "0.49", False, "fast"),
    ("tarnwell", 499, "0.49", False, "exchange"),
    ("tarnwell", 499, "0.01", True, "fast"),
    ("bracklow", 1000, "0.005", False, "fast"),
] + [(p, o, e, s, "fast") for p, o, e, s in _random_designs(10)],
    ids=lambda v: str(v))
def test_design_figures_agree_with_a_50_digit_reference(program, order, edge, shift90, engine):
    d = _design(program, order, edge, shift90, engine)
    m = d.measured
    deviation, peak = _reference(d.taps, d.phase, d.passband)
    assert _agrees(m.passband_deviation, deviation), (m.passband_deviation, mpmath.nstr(deviation, 20))
    assert _agrees(m.peak_gain, peak), (m.peak_gain, mpmath.nstr(peak, 20))
    # The peak is where the module says it is.
    assert abs(Amplitude(d.taps, d.phase).exact(m.peak_frequency) - _exact(m.peak_gain)) <= RELATIVE * peak


@pytest.mark.parametrize("bits", [12, 16, 24])
def test_quantised_figures_agree_with_a_50_digit_reference(bits):
    d = firpair.tarnwell(order=95, fpass="0.45", engine="fast")
    q = firpair.quantize(d, bits)
    taps = np.ldexp(np.asarray(q.taps, dtype=np.longdouble), -q.frac)
    m = firpair.measure(taps, d.passband, phase=d.phase)
    deviation, peak = _reference(taps, d.phase, d.passband)
    assert _agrees(m.passband_deviation, deviation), (m.passband_deviation, mpmath.nstr(deviation, 20))
    assert _agrees(m.peak_gain, peak), (m.peak_gain, mpmath.nstr(peak, 20))
