"""Inputs mean what the window means: str as typed, int/float as the text of
their repr, numpy.longdouble by its exact value."""
import decimal

import numpy as np
import pytest

import firpair
from firpair import _core

TEXTS = [
    ("str", "0.45", "0.45"),
    ("str-as-typed", " 0.450", " 0.450"),
    ("float", 0.45, "0.45"),
    ("float-exponent", 1e-05, "0.00001"),
    ("float-large", 1e22, "10000000000000000000000"),
    ("int", 39, "39"),
    ("numpy-int", np.int64(39), "39"),
    ("numpy-float64", np.float64(0.45), "0.45"),
    ("float32-by-value", np.float32(0.1), "0.100000001490116119385"),
    ("longdouble-typed", np.longdouble("0.45"), "0.45"),
    ("decimal", decimal.Decimal("0.450"), "0.450"),
    ("nan", float("nan"), "nan"),
    ("inf", float("inf"), "inf"),
]


@pytest.mark.parametrize("value, text", [pytest.param(v, t, id=i) for i, v, t in TEXTS])
def test_value_to_typed_text(value, text):
    assert firpair._text(value, "fpass") == text


@pytest.mark.parametrize("value", [
    np.longdouble(0.45),                      # the double nearest 0.45, exactly
    np.longdouble(1) / 3,
    np.nextafter(np.longdouble("0.45"), np.longdouble(1)),
    np.finfo(np.longdouble).max,
    np.finfo(np.longdouble).tiny,
    np.finfo(np.longdouble).tiny / 2 ** 40,    # subnormal
    -np.longdouble(2) ** -70,
], ids=["double-0.45", "third", "next-after-0.45", "max", "tiny", "subnormal", "negative"])
def test_longdouble_text_reads_back_exactly(value):
    text = firpair._text(value, "fpass")
    assert "e" not in text.lower()  # the field's shape: no exponent
    assert _core.str_to_float(text) == value


def test_float_and_typed_text_give_the_same_design():
    typed = firpair.tarnwell(fpass="0.45").coefficient_file
    assert firpair.tarnwell(fpass=0.45).coefficient_file == typed
    assert firpair.tarnwell(fpass=np.longdouble("0.45")).coefficient_file == typed
    assert firpair.tarnwell(order=np.int32(39), fpass=0.45, fsample=1.0).coefficient_file == typed


def test_longdouble_of_the_double_is_another_design():
    # 0.45 as a double is 0.45000000000000001110...: a different edge, so
    # different 80-bit taps; the inputs record the shortest text that reads
    # back as that value.
    by_text = firpair.tarnwell(fpass=0.45)
    by_value = firpair.tarnwell(fpass=np.longdouble(0.45))
    assert by_value.input_texts["fpass"] == "0.4500000000000000111"
    assert by_value.inputs["fpass"] == np.longdouble(0.45)
    assert not np.array_equal(by_text.taps, by_value.taps)


def test_window_refusal_of_a_typed_exponent():
    # The window's field takes no exponent: typed "1e-5" is refused as the
    # window refuses it, the float 1e-05 is the text 0.00001.
    with pytest.raises(firpair.DesignRefused) as caught:
        firpair.tarnwell(order=95, fpass="1e-5", shift90=True)
    assert caught.value.code == "fpass"
    assert firpair.tarnwell(order=95, fpass=1e-05, shift90=True).input_texts["fpass"] == "0.00001"
