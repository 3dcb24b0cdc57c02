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


# Whole floats and 0-d arrays are the values they hold.
SAME_DESIGN = [
    ("order-whole-float", {"order": 39.0}),
    ("order-numpy-whole", {"order": np.float64(39)}),
    ("order-0d", {"order": np.array(39)}),
    ("fpass-0d-float", {"fpass": np.array(0.45)}),
    ("fsample-0d-longdouble", {"fsample": np.array(np.longdouble(1))}),
]


@pytest.mark.parametrize("kwargs", [pytest.param(k, id=i) for i, k in SAME_DESIGN])
def test_whole_floats_and_0d_arrays_are_their_value(kwargs):
    assert firpair.tarnwell(**kwargs).coefficient_file == firpair.tarnwell().coefficient_file


def test_whole_number_arguments_of_the_kit():
    taps = firpair.tarnwell().taps
    assert firpair.quantize(taps, 16.0, np.array(15)).frac == 15
    assert np.array_equal(firpair.simulate("sin", 90.0).m, firpair.simulate("sin", 90).m)
    with pytest.raises(ValueError, match="whole"):
        firpair.simulate("sin", 4.5)
    with pytest.raises(firpair.DesignRefused):  # the window's rule: 39.5 is no order
        firpair.tarnwell(order=39.5)


# Only False (Python's or numpy's) stops; any other answer goes on.
ANSWERS = [(None, False), (0, False), ("", False), ([], False), (True, False), (False, True), (np.False_, True)]


@pytest.mark.parametrize("answer, stops", ANSWERS, ids=[repr(a) for a, _ in ANSWERS])
def test_only_false_from_progress_cancels(answer, stops):
    heard = []

    def progress(cycle, spread):
        heard.append(cycle)
        return answer

    if stops:
        with pytest.raises(firpair.DesignCancelled):
            firpair.tarnwell(progress=progress)
        assert heard == [1]
    else:
        assert firpair.tarnwell(progress=progress).cycles == len(heard)


@pytest.mark.parametrize("kwargs", [{"log": True}, {"progress": lambda c, s: None}], ids=["log", "progress"])
def test_fast_engine_with_log_or_progress_is_refused_in_words(kwargs):
    with pytest.raises(ValueError, match='engine="fast" has no exchange cycles'):
        firpair.tarnwell(engine="fast", **kwargs)
