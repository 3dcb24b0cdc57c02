"""Numeric limits true to what designs: at each limit the design runs, one
step beyond it is refused."""
import pickle

import numpy as np
import pytest

import firpair

CASES = [
    pytest.param("tarnwell", {}, id="tarnwell-default"),
    pytest.param("tarnwell", {"shift90": True}, id="tarnwell-90-default"),
    pytest.param("tarnwell", {"order": 201, "fpass": 0.48}, id="tarnwell-201"),
    pytest.param("tarnwell", {"order": 61, "fpass": 21000, "fsample": 48000}, id="tarnwell-hz"),
    pytest.param("tarnwell", {"order": 95, "fpass": 100, "fsample": 44100, "shift90": True}, id="tarnwell-90-hz"),
    pytest.param("bracklow", {}, id="bracklow-default"),
    pytest.param("bracklow", {"order": 200, "fpass": 600, "fsample": 48000}, id="bracklow-hz"),
]


def design(program, order, edge, kwargs):
    keep = {k: v for k, v in kwargs.items() if k in ("fsample", "shift90")}
    if program == "bracklow":
        return firpair.bracklow(order=order, fpass1=edge, **keep)
    return firpair.tarnwell(order=order, fpass=edge, **keep)


def refused_code(program, order, edge, kwargs):
    with pytest.raises(firpair.DesignRefused) as caught:
        design(program, order, edge, kwargs)
    return caught.value.code


@pytest.mark.parametrize("program, kwargs", CASES)
def test_order_limits_design_and_one_step_beyond_is_refused(program, kwargs):
    limits = firpair.limits(program, **kwargs)
    edge = kwargs.get("fpass")
    low, high = limits.orders
    step = limits.order_step
    for order in (low, high):
        assert design(program, order, edge, kwargs).order == order
    beyond_low = refused_code(program, low - step, edge, kwargs)
    assert beyond_low == "order-range"
    beyond_high = refused_code(program, high + step, edge, kwargs)
    assert beyond_high == ("order-range" if high == (1000 if program == "bracklow" else 499)
                           else "convergence-range")


@pytest.mark.parametrize("program, kwargs", CASES)
def test_edge_limits_design_and_the_next_value_is_refused(program, kwargs):
    limits = firpair.limits(program, **kwargs)
    order = kwargs.get("order", 36 if program == "bracklow" else 39)
    low, high = limits.edge_hz
    assert limits.edge[0] == low / limits.fsample and low < high
    zero_phase = program == "tarnwell" and not kwargs.get("shift90")
    # The convergence end designs; the next longdouble beyond it is refused.
    converging, outward = (low, -1) if zero_phase else (high, +1)
    assert design(program, order, converging, kwargs).order == order
    beyond = np.nextafter(converging, converging + outward)
    assert refused_code(program, order, beyond, kwargs) == "convergence-range"
    # The range rule's end: the next value beyond is refused by it.
    rule_end, outward = (high, +1) if zero_phase else (low, -1)
    beyond = np.nextafter(rule_end, rule_end + outward)
    assert refused_code(program, order, beyond, kwargs) in ("passband-range", "fpass")


def test_limits_of_a_refused_order_have_no_edge():
    limits = firpair.limits("tarnwell", order=40)
    assert limits.edge is None and limits.orders == (3, 95)
    assert firpair.limits("tarnwell", fpass=0.5).orders is None


@pytest.mark.parametrize("call, expected", [
    pytest.param(lambda: firpair.tarnwell(order=39, fpass=0.2), ("tarnwell", {"order": 39, "fpass": 0.2}),
                 id="convergence"),
    pytest.param(lambda: firpair.bracklow(order=48, fpass1=0.1), ("bracklow", {"order": 48, "fpass": 0.1}),
                 id="bracklow"),
    pytest.param(lambda: firpair.tarnwell(order=40), ("tarnwell", {"order": 40}), id="order-form"),
    pytest.param(lambda: firpair.min_order("tarnwell", 1e-30, fpass=0.3), ("tarnwell", {"fpass": 0.3}),
                 id="target-unmet"),
])
def test_refusal_carries_the_limits_of_its_fields(call, expected):
    with pytest.raises(firpair.DesignRefused) as caught:
        call()
    program, kwargs = expected
    if "order" not in kwargs:
        expected_limits = firpair.limits(program, **kwargs)._replace(edge=None, edge_hz=None)
    else:
        expected_limits = firpair.limits(program, **kwargs)
    assert caught.value.limits == expected_limits
    assert pickle.loads(pickle.dumps(caught.value)).limits == expected_limits


def test_quenmoor_refusal_has_no_limits():
    with pytest.raises(firpair.DesignRefused) as caught:
        firpair.quenmoor(fcenter=0.6)
    assert caught.value.limits is None


def test_shift90_default_edge_is_the_windows_mirror():
    # The window's button turns its 0.45 into fsample/2 - 0.45: at fsample 1
    # the 90-degree design of 0.05, which converges at the default order.
    d = firpair.tarnwell(shift90=True)
    assert d.input_texts["fpass"] == "0.05"
    assert d.coefficient_file == firpair.tarnwell(fpass="0.05", shift90=True).coefficient_file
    assert firpair.min_order("tarnwell", 1e-3, shift90=True).input_texts["fpass"] == "0.05"
    # At another fsample the same mirror, refused where the window refuses it.
    with pytest.raises(firpair.DesignRefused) as by_default:
        firpair.tarnwell(shift90=True, fsample=48000)
    with pytest.raises(firpair.DesignRefused) as typed:
        firpair.tarnwell(fpass="23999.55", shift90=True, fsample=48000)
    assert vars(by_default.value) == vars(typed.value)
