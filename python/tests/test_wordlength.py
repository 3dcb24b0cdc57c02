"""Word lengths: the canonical signed digits and adders of quantised taps,
as the programs' exports give them."""
import json

import numpy as np
import pytest

import firpair


def test_csd_and_adders_are_those_of_the_export(batch):
    run = batch("tarnwell", "--order", "99", "--fpass", "0.47", "--quantize", "16", "--export", "json:q.json")
    assert run.returncode == 0, run.stderr
    exported = json.loads(run.read("q.json"))["quantized"]
    q = firpair.quantize(firpair.tarnwell(order=99, fpass=0.47), 16)
    assert q.taps.tolist() == exported["taps"]
    assert q.csd == exported["csd"]
    a = q.adders
    assert a == (exported["adders"]["total"], exported["adders"]["multiplierBlock"],
                 exported["adders"]["structural"], exported["adders"]["oddMagnitudes"])
    assert a.total == a.multiplier_block + a.structural
    assert f"adders: {a.total} in a multiplierless transposed form" in run.stdout


@pytest.mark.parametrize("value, text", [(0, "0"), (3, "+0-"), (-7, "-00+"), (23, "+0-00-"),
                                         (-2**63, "-" + "0" * 63), (2**63 - 1, "+" + "0" * 62 + "-")])
def test_csd_texts(value, text):
    q = firpair.Quantized(np.array([value], dtype=np.int64), 64, 0, False, [])
    assert q.csd == [text]


def test_min_bits_is_the_batch_programs(batch):
    run = batch("tarnwell", "--min-bits", "1e-3", "--export", "json:m.json")
    assert run.returncode == 0, run.stderr
    exported = json.loads(run.read("m.json"))["quantized"]
    found = firpair.min_bits(firpair.tarnwell(), "1e-3")
    assert found.bits == exported["bits"] == exported["minBits"]["bits"]
    assert found.quantized.taps.tolist() == exported["taps"]
    assert found.deviation == exported["minBits"]["deviation"]
    assert found.smaller_deviation == exported["minBits"]["smallerDeviation"] > 1e-3
    assert f"bits: {found.bits} (deviation " in run.stdout


def test_optimised_taps_are_no_worse_and_keep_their_shape():
    d = firpair.tarnwell(order=39)
    rounded = firpair.quantize(d, 10)
    q = firpair.quantize(d, 10, optimise=True)
    assert (q.bits, q.frac) == (rounded.bits, rounded.frac)
    assert np.array_equal(q.taps, q.taps[::-1])
    deviation = lambda t: firpair.measure(t.taps * 2.0 ** -t.frac, d.passband).passband_deviation
    assert deviation(q) <= deviation(rounded)
    with pytest.raises(ValueError, match="needs a passband"):
        firpair.quantize(d.taps, 10, optimise=True)
    with pytest.raises(ValueError, match="no word length up to 64 bits"):
        firpair.min_bits(d, 1e-9)
