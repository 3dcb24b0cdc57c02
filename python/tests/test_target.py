"""Designs to a target: the found order meets it and the next smaller
admissible one does not; the found edge meets it and the next wider one on
the grid does not. Both checked by designing them."""
import pytest

import firpair


def met(design, target):
    return design.passband_deviation <= target


MIN_ORDER = [
    ("tarnwell", 1e-4, {"fpass": 0.45}),
    ("tarnwell", 1e-7, {"fpass": 0.45}),
    ("tarnwell", 2e-3, {"fpass": 0.05, "shift90": True}),
    ("bracklow", 1e-4, {"fpass": 0.05}),
    ("bracklow", 1e-6, {"fpass": 0.1}),
]


@pytest.mark.parametrize("program, target, kwargs",
                         [pytest.param(p, t, k, id=f"{p}-{t}-{'-'.join(map(str, k.values()))}")
                          for p, t, k in MIN_ORDER])
def test_min_order_is_the_smallest_that_meets(program, target, kwargs):
    found = firpair.min_order(program, deviation=target, **kwargs)
    assert met(found, target)
    assert found.passband_deviation == firpair.measure(found).passband_deviation
    step = 4 if program == "bracklow" else 2
    edge = "fpass1" if program == "bracklow" else "fpass"
    call = getattr(firpair, program)
    extra = {"shift90": True} if kwargs.get("shift90") else {}
    smaller = call(order=found.order - step, **{edge: kwargs["fpass"]}, **extra)
    assert not met(smaller, target)
    # The same design as asked for directly, and a few designs, not a scan.
    assert found.coefficient_file == call(order=found.order, **{edge: kwargs["fpass"]}, **extra).coefficient_file
    assert found.search.designs <= found.search.candidates.bit_length() + 2


WIDEST = [
    ("tarnwell", 1e-4, {"order": 39}, 1),
    ("tarnwell", 1e-4, {"order": 39, "shift90": True}, -1),
    ("tarnwell", 1e-6, {"order": 101}, 1),
    ("bracklow", 1e-3, {"order": 36}, -1),
]


@pytest.mark.parametrize("program, target, kwargs, wider",
                         [pytest.param(p, t, k, w, id=f"{p}-{t}-{'-'.join(map(str, k.values()))}")
                          for p, t, k, w in WIDEST])
def test_widest_edge_meets_and_the_next_wider_does_not(program, target, kwargs, wider):
    found = firpair.widest_edge(program, deviation=target, decimals=5, **kwargs)
    assert met(found, target)
    edge = "fpass1" if program == "bracklow" else "fpass"
    text = found.input_texts[edge]
    assert len(text.split(".")[1]) <= 5
    next_wider = f"{float(text) + wider * 1e-5:.5f}"
    call = getattr(firpair, program)
    assert not met(call(**{**kwargs, edge: next_wider}), target)
    assert found.search.designs <= found.search.candidates.bit_length() + 3


@pytest.mark.parametrize("call, words", [
    pytest.param(lambda: firpair.min_order("tarnwell", deviation=1e-30, fpass=0.45),
                 "largest order that converges at this edge (95)", id="order-beyond-convergence"),
    pytest.param(lambda: firpair.min_order("tarnwell", deviation=1e-30, fpass=0.49),
                 "largest order of the design (499)", id="order-beyond-499"),
    pytest.param(lambda: firpair.widest_edge("tarnwell", order=7, deviation=1e-20),
                 "narrowest passband that converges at order 7", id="edge-beyond"),
])
def test_target_beyond_the_limits_is_refused_with_the_limit(call, words):
    with pytest.raises(firpair.DesignRefused) as caught:
        call()
    assert caught.value.code == "target-unmet"
    assert words in caught.value.message


@pytest.mark.parametrize("call", [
    pytest.param(lambda **k: firpair.min_order("tarnwell", deviation=1e-7, fpass=0.47, **k), id="min-order-tarnwell"),
    pytest.param(lambda **k: firpair.min_order("bracklow", deviation=1e-6, fpass=0.1, **k), id="min-order-bracklow"),
    pytest.param(lambda **k: firpair.widest_edge("tarnwell", order=101, deviation=1e-6, decimals=5, **k),
                 id="widest-tarnwell"),
    pytest.param(lambda **k: firpair.widest_edge("tarnwell", order=39, deviation=1e-4, shift90=True, **k),
                 id="widest-tarnwell-90"),
])
def test_fast_search_gives_the_exact_answer_without_exchange_designs(call):
    exact = call()
    fast = call(engine="fast")
    assert fast.inputs == exact.inputs
    assert fast.engine == "fast" and fast.coefficient_file is None
    assert fast.search.designs == fast.search.fast_designs
    # The exact search bisects with the fast engine too: one exchange
    # design, the answer's.
    assert exact.engine == "exchange"
    assert exact.search.designs - exact.search.fast_designs == 1


def test_given_fields_refused_by_their_check():
    with pytest.raises(firpair.DesignRefused) as caught:
        firpair.widest_edge("bracklow", order=10, deviation=1e-3)
    assert caught.value.code == "order-form"


def test_batch_target_deviation(batch):
    found = firpair.min_order("tarnwell", deviation=1e-4)
    run = batch("tarnwell", "--target-deviation", "0.0001")
    assert run.returncode == 0, run.stderr
    assert run.read("k-su.efc") == found.coefficient_file
    assert f"order {found.order} after {found.search.designs} designs" in run.stdout.splitlines()[5]
    edge = firpair.widest_edge("bracklow", order=36, deviation=1e-3)
    run = batch("bracklow", "--target-deviation", "1e-3", "--order", "36")
    assert run.read("k-su.efc") == edge.coefficient_file
    assert f"fpass1 {edge.input_texts['fpass1']} after" in run.stdout
    run = batch("bracklow", "--target-deviation", "1e-30")
    assert run.returncode == 1 and "not met" in run.stderr and not run.exists("k-su.efc")
