"""Results and exceptions pickle: a sweep in a process pool brings back
whole designs, quantised taps, measurements, traces and refusals."""
import copy
import pickle
from concurrent.futures import ProcessPoolExecutor

import numpy as np
import pytest

import firpair


def design(program, kwargs):
    return getattr(firpair, program)(**kwargs)


def refusal(program, kwargs):
    try:
        getattr(firpair, program)(**kwargs)
    except (firpair.DesignRefused, firpair.DesignNotSettled, firpair.DesignCancelled) as error:
        return error
    raise AssertionError("not refused")


DESIGNS = [
    pytest.param("tarnwell", {"order": 99, "fpass": 0.47, "log": True}, id="tarnwell-log"),
    pytest.param("tarnwell", {"order": 99, "fpass": 0.47, "engine": "fast"}, id="tarnwell-fast"),
    pytest.param("bracklow", {"order": 100, "fpass1": 0.02, "delete_side_end": False}, id="bracklow"),
    pytest.param("quenmoor", {"order": 120, "fcenter": 3000, "fsample": 48000, "shift90": True}, id="quenmoor"),
]


@pytest.fixture(scope="module")
def pool():
    with ProcessPoolExecutor(max_workers=2) as executor:
        yield executor


@pytest.mark.parametrize("program, kwargs", DESIGNS)
def test_design_from_a_worker_is_the_same_design(pool, tmp_path, program, kwargs):
    here = design(program, kwargs)
    there = pool.submit(design, program, kwargs).result()
    for copied in (there, copy.deepcopy(here)):
        assert copied.coefficient_file == here.coefficient_file and copied.log == here.log
        assert np.array_equal(copied.taps, here.taps) and copied.taps.dtype == np.longdouble
        assert not copied.taps.flags.writeable and not copied.taps64.flags.writeable
        assert copied.inputs == here.inputs and copied.input_texts == here.input_texts
        assert copied.measured == here.measured
        assert copied.figures == here.figures
        # Its export is the original's, byte for byte.
        here.export(tmp_path / "a.json")
        copied.export(tmp_path / "b.json")
        assert (tmp_path / "a.json").read_bytes() == (tmp_path / "b.json").read_bytes()


def test_kit_results_from_a_worker(pool):
    d = design("tarnwell", {})
    for result in [firpair.quantize(d, 12), firpair.measure(d), firpair.simulate("square", 90)]:
        back = pickle.loads(pickle.dumps(result))
        assert type(back) is type(result)
        for a, b in zip(back, result):
            assert np.array_equal(a, b) if isinstance(a, np.ndarray) else a == b
    traces = pool.submit(firpair.simulate, "sin", 45).result()
    assert np.array_equal(traces.m, firpair.simulate("sin", 45).m)


REFUSALS = [
    pytest.param("tarnwell", {"order": 40}, firpair.DesignRefused, id="refused"),
    pytest.param("quenmoor", {"fcenter": 0.6}, firpair.DesignRefused, id="refused-quenmoor"),
    pytest.param("tarnwell", {"order": 39, "fpass": "0.0000000000000000001", "shift90": True, "log": True},
                 firpair.DesignNotSettled, id="not-settled"),
    pytest.param("tarnwell", {"order": 99, "fpass": 0.47, "progress": False}, firpair.DesignCancelled,
                 id="cancelled"),
]


@pytest.mark.parametrize("program, kwargs, kind", REFUSALS)
def test_exceptions_from_a_worker_keep_their_attributes(pool, program, kwargs, kind):
    if kwargs.get("progress") is False:
        kwargs = dict(kwargs, progress=_stop)
    here = refusal(program, kwargs)
    assert isinstance(here, kind)
    there = pool.submit(refusal, program, kwargs).result()
    assert type(there) is kind
    assert str(there) == str(here) and there.args == here.args
    assert vars(there) == vars(here)
    # Raised in the worker, it reaches the parent as itself.
    with pytest.raises(kind) as caught:
        pool.submit(design, program, kwargs).result()
    assert vars(caught.value) == vars(here)


def _stop(cycle, spread):
    return False
