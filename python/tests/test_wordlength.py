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
