"""Figures named for what they are: the taps' own measured gain first, the
internal response's figures as internal_*, old names as warning aliases."""
import json
import warnings

import numpy as np
import pytest

import firpair


def amplitude(taps, freqs):
    """|sum h[n] e^{-i 2 pi f n}| summed directly (an independent reference)."""
    n = np.arange(len(taps))
    return np.array([abs(np.sum(taps * np.exp(-2j * np.pi * f * n))) for f in freqs])


DESIGNS = [
    pytest.param("tarnwell", {}, id="tarnwell-default"),
    pytest.param("tarnwell", {"order": 95, "fpass": 0.05, "shift90": True}, id="tarnwell-90"),
    pytest.param("bracklow", {}, id="bracklow-default"),
    pytest.param("tarnwell", {"order": 99, "fpass": 0.47, "engine": "fast"}, id="tarnwell-fast"),
]


@pytest.mark.parametrize("program, kwargs", DESIGNS)
def test_internal_figures_describe_the_halfband(program, kwargs):
    d = getattr(firpair, program)(**kwargs)
    delta = float(d.internal_deviation)
    # The taps' own gain errs by about twice the internal delta.
    assert 1.9 * delta < float(d.passband_deviation) < 2.1 * delta
    assert float(d.passband_ripple_db) == pytest.approx(20 * np.log10((1 + float(d.passband_deviation)) /
                                                                      (1 - float(d.passband_deviation))))
    assert float(d.internal_pass_ripple_db) == pytest.approx(20 * np.log10(1 + delta))
    # halfband(): 2n + 1 taps, centre 0.5, symmetric; its stopband is held
    # at delta, whose level internal_stop_gain_db states.
    hb = d.halfband()
    n = (d.order + 1) if program == "tarnwell" else d.order // 2
    assert len(hb) == 2 * n + 1 and hb[n] == 0.5 and np.array_equal(hb, hb[::-1])
    low, high = (float(x) for x in d.passband)
    width = high - low
    stop = (np.linspace(0.5 - width / 2, 0.5, 4001) if d.phase == "zero" and program == "tarnwell"
            else np.linspace(0, width / 2, 4001))
    peak = amplitude(hb.astype(float), stop).max()
    assert peak == pytest.approx(delta, rel=1e-3)
    assert 20 * np.log10(peak) == pytest.approx(float(d.internal_stop_gain_db), abs=0.01)
    # G = 2 H - 1: the taps' gain at f is that of the half-band at f/2
    # (tarnwell zero phase), from which the stop gain is far off.
    if program == "tarnwell" and d.phase == "zero":
        f = np.array([0.1, 0.3, 0.49])
        hb_amp = np.array([np.sum(hb.astype(float) * np.cos(2 * np.pi * x / 2 * (np.arange(len(hb)) - n)))
                           for x in f])
        assert np.allclose(amplitude(d.taps64, f), np.abs(2 * hb_amp - 1), atol=1e-12)


def test_quenmoor_has_no_internal_response():
    q = firpair.quenmoor()
    assert q.internal_deviation is None and q.passband_deviation is None
    with pytest.raises(ValueError):
        q.halfband()


RENAMED = [
    ("ripple", "internal_deviation"),
    ("stop_gain_db", "internal_stop_gain_db"),
    ("pass_ripple_db", "internal_pass_ripple_db"),
    ("levelled_deviation", "internal_levelled_deviation"),
    ("measured_pass_ripple_db", "passband_ripple_db"),
]


@pytest.mark.parametrize("old, new", RENAMED, ids=[old for old, _ in RENAMED])
def test_old_names_warn_and_read_the_new(old, new):
    d = firpair.tarnwell(order=99, fpass=0.47, engine="fast")
    with pytest.warns(DeprecationWarning, match=f"Design.{old} .*Design.{new}"):
        value = getattr(d, old)
    assert value == getattr(d, new)


def test_measured_keeps_pass_ripple_db_as_a_warning_alias():
    m = firpair.tarnwell().measured
    with pytest.warns(DeprecationWarning, match="passband_ripple_db"):
        assert m.pass_ripple_db == m.passband_ripple_db


def test_repr_and_html_lead_with_the_measured_figures():
    d = firpair.tarnwell()
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # neither uses a deprecated name
        text, html = repr(d), d._repr_html_()
    assert text.index("passband deviation") < text.index("internal stop gain")
    assert "ripple 0.0111677 dB peak to peak" in text
    assert html.index("passband deviation") < html.index("ripple peak to peak") < html.index("peak gain") \
        < html.index("internal deviation")


@pytest.mark.parametrize("make", [firpair.tarnwell, firpair.quenmoor, lambda: firpair.bracklow(fsample=48000,
                                                                                                fpass1=2400)],
                         ids=["tarnwell", "quenmoor", "bracklow-hz"])
def test_figures_are_plain_json(make):
    d = make()
    figures = json.loads(json.dumps(d.figures))
    assert figures["fsample"] == float(d.fsample)
    assert json.loads(json.dumps(d.measured.figures()))["peak_gain"] == float(d.peak_gain)
