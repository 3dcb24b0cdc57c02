"""Long designs behave in Python: the GIL is released, progress is heard
and may stop the run, Ctrl+C stops it after the cycle."""
import os
import signal
import subprocess
import sys
import textwrap
import threading
import time

import numpy as np
import pytest

import firpair

PACKAGE_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(firpair.__file__)))


@pytest.mark.parametrize("program, kwargs", [
    ("tarnwell", {}), ("tarnwell", {"order": 299, "fpass": 0.485}), ("bracklow", {"order": 400, "fpass1": 0.01}),
], ids=["tarnwell-default", "tarnwell-299", "bracklow-400"])
def test_progress_hears_every_cycle_of_the_log(program, kwargs):
    heard = []
    design = getattr(firpair, program)(**kwargs, log=True, progress=lambda c, s: heard.append((c, s)))
    assert [c for c, _ in heard] == list(range(1, design.cycles + 1))
    assert design.log.count("cycle-") == len(heard)
    assert all(s >= 0 for _, s in heard)


def test_progress_returning_false_stops_after_that_cycle():
    with pytest.raises(firpair.DesignCancelled) as caught:
        firpair.tarnwell(order=299, fpass=0.485, progress=lambda c, s: c < 2)
    assert caught.value.cycles == 2


def test_an_error_in_progress_is_raised():
    def progress(cycle, spread):
        raise LookupError("from the callback")
    with pytest.raises(LookupError, match="from the callback"):
        firpair.tarnwell(progress=progress)


def test_another_thread_runs_during_a_design():
    ticks = []
    done = threading.Event()

    def ticker():
        while not done.is_set():
            ticks.append(time.monotonic())
            time.sleep(0.001)

    thread = threading.Thread(target=ticker)
    thread.start()
    time.sleep(0.01)
    try:
        start = time.monotonic()
        firpair.tarnwell(order=299, fpass=0.485, threads=1)
        end = time.monotonic()
    finally:
        done.set()
        thread.join()
    during = [t for t in ticks if start < t < end]
    # A held GIL would leave the ticker still for the whole design.
    assert len(during) >= 10
    assert max(b - a for a, b in zip([start] + during, during + [end])) < 0.5 * (end - start)


def test_designs_side_by_side_in_threads_give_the_same_bytes():
    cases = [{"order": 201, "fpass": 0.48}, {"order": 99, "fpass": 0.47}, {}]
    alone = [firpair.tarnwell(**k).coefficient_file for k in cases]
    results = [None] * len(cases)

    def run(i):
        results[i] = firpair.tarnwell(**cases[i], threads=2).coefficient_file

    threads = [threading.Thread(target=run, args=(i,)) for i in range(len(cases))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert results == alone


def test_threads_do_not_change_the_design():
    one = firpair.tarnwell(order=201, fpass=0.48, threads=1, log=True)
    every = firpair.tarnwell(order=201, fpass=0.48, log=True)
    assert np.array_equal(one.taps, every.taps) and one.log == every.log


CHILD = textwrap.dedent("""
    import sys, firpair
    heard = []
    def progress(cycle, spread):
        heard.append(cycle)
        if len(heard) == 1:
            print("running", flush=True)
    # Designs one after another for some seconds: the signal lands in one
    # of them, however fast each has become.
    done = 0
    try:
        for _ in range(30):
            firpair.tarnwell(order=499, fpass=0.01, shift90=True,
                             progress=progress if sys.argv[1] == "progress" else None)
            done += 1
        print("completed", done)
    except KeyboardInterrupt:
        print("interrupted", done)
""")
CHILD_QUIET = textwrap.dedent("""
    import sys, firpair
    print("running", flush=True)
    # Designs one after another for some seconds: the signal lands in one
    # of them, however fast each has become.
    for _ in range(30):
        firpair.tarnwell(order=499, fpass=0.01, shift90=True, log=True)
    print("completed")
""")


@pytest.mark.parametrize("script, arg", [(CHILD, "progress"), (CHILD_QUIET, "")], ids=["with-progress", "without"])
def test_ctrl_c_stops_the_design_in_a_child_interpreter(tmp_path, script, arg):
    child = subprocess.Popen([sys.executable, "-c", script, arg], cwd=tmp_path, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, env=dict(os.environ, PYTHONPATH=PACKAGE_ROOT))
    assert child.stdout.readline().strip() == "running"
    time.sleep(0.3 if arg else 0.6)
    sent = time.monotonic()
    child.send_signal(signal.SIGINT)
    out, err = child.communicate(timeout=60)
    stopped_after = time.monotonic() - sent
    if arg:
        assert out.startswith("interrupted"), (out, err)
        assert int(out.split()[1]) < 30
    else:
        assert "KeyboardInterrupt" in err and "completed" not in out, (out, err)
        assert child.returncode != 0
    # After the current cycle (some 50 ms), not at the end of the design.
    assert stopped_after < 1.5
    assert list(tmp_path.iterdir()) == []


def test_write_waits_for_the_folders_lock(tmp_path):
    import fcntl
    design = firpair.tarnwell(log=True)
    lock = open(tmp_path / ".firpair.lock", "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    writer = threading.Thread(target=design.write, args=(tmp_path,))
    writer.start()
    writer.join(0.3)
    held_back = writer.is_alive() and not (tmp_path / "k-su.efc").exists()
    (tmp_path / ".firpair.lock").unlink()  # released as a run releases it
    lock.close()
    writer.join(10)
    assert held_back
    assert sorted(p.name for p in tmp_path.iterdir()) == ["k-su.efc", "monitor.txt"]
