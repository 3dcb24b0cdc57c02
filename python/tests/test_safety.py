"""Unsafe or endless calls are refused or stoppable: NUL in a path, taps
beyond the limit, empty taps, a contradicting phase, Ctrl+C while write()
waits for a folder's lock and while measure() measures."""
import fcntl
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

UNSAFE = [
    ("export-nul", lambda d, t: d.export(str(t / "victim") + "\x00.json"), ValueError),
    ("export-nul-name", lambda d, t: d.export(t / "x.h", name="ab\x00c"), ValueError),
    ("write-nul", lambda d, t: d.write(str(t) + "\x00/elsewhere"), ValueError),
    ("module-export-nul", lambda d, t: firpair.export(d.taps, str(t / "victim") + "\x00.txt"), ValueError),
    ("measure-too-long", lambda d, t: firpair.measure(np.ones(200001)), ValueError),
    ("gain-too-long", lambda d, t: firpair.gain(np.ones(firpair.MAX_TAPS + 1), [0.1]), ValueError),
    ("quantize-empty", lambda d, t: firpair.quantize([], 16), ValueError),
    ("measure-empty", lambda d, t: firpair.measure(np.array([])), ValueError),
    ("export-empty", lambda d, t: firpair.export([], t / "e.txt"), ValueError),
    ("phase-asymmetric", lambda d, t: firpair.quantize([0.1, 0.2, 0.3], 16, phase="zero"), ValueError),
    ("phase-contradicts", lambda d, t: firpair.quantize([0.1, 0.2, 0.1], 16, phase="shift90"), ValueError),
    ("phase-of-a-design", lambda d, t: firpair.measure(d, phase="shift90"), ValueError),
    ("passband-nan", lambda d, t: firpair.measure(d, passband=(0, np.nan)), ValueError),
    ("passband-complex", lambda d, t: firpair.measure(d, passband=(0, 0.2j)), TypeError),
]


@pytest.mark.parametrize("call, error", [pytest.param(c, e, id=i) for i, c, e in UNSAFE])
def test_unsafe_call_is_refused_and_writes_nothing(tmp_path, call, error):
    d = firpair.tarnwell(log=True)
    victim = tmp_path / "victim"
    victim.write_text("keep")
    with pytest.raises(error):
        call(d, tmp_path)
    assert sorted(p.name for p in tmp_path.iterdir()) == ["victim"]
    assert victim.read_text() == "keep"


CHILD = textwrap.dedent("""
    import sys, firpair
    design = firpair.tarnwell(log=True)
    print("running", flush=True)
    try:
        design.write(sys.argv[1])
        print("written")
    except KeyboardInterrupt:
        print("interrupted")
""")


def test_ctrl_c_while_write_waits_for_the_lock_writes_nothing(tmp_path):
    lock = open(tmp_path / ".firpair.lock", "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    try:
        child = subprocess.Popen([sys.executable, "-c", CHILD, str(tmp_path)], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, text=True, env=dict(os.environ, PYTHONPATH=PACKAGE_ROOT))
        assert child.stdout.readline().strip() == "running"
        time.sleep(0.5)
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=60)
    finally:
        lock.close()
    assert out.strip() == "interrupted", (out, err)
    assert sorted(p.name for p in tmp_path.iterdir()) == [".firpair.lock"]


MEASURING = textwrap.dedent("""
    import sys, numpy as np, firpair
    threads = None if sys.argv[1] == "all" else int(sys.argv[1])
    taps = np.ones(firpair.MAX_TAPS) / firpair.MAX_TAPS
    print("running", flush=True)
    # Measurements one after another (each takes seconds, on one core many):
    # the signal lands in one of them, however fast each has become.
    for _ in range(5):
        firpair.measure(taps, passband=(0, 0.1), threads=threads)
    print("completed")
""")


@pytest.mark.parametrize("threads", ["1", "all"])
def test_ctrl_c_stops_a_long_measurement(threads):
    child = subprocess.Popen([sys.executable, "-c", MEASURING, threads], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, env=dict(os.environ, PYTHONPATH=PACKAGE_ROOT))
    assert child.stdout.readline().strip() == "running"
    time.sleep(0.5)
    sent = time.monotonic()
    child.send_signal(signal.SIGINT)
    out, err = child.communicate(timeout=120)
    stopped_after = time.monotonic() - sent
    assert "KeyboardInterrupt" in err and "completed" not in out, (out, err)
    assert child.returncode != 0
    # Within the point each thread is at, not at the end of the measurement.
    assert stopped_after < 1.5
