"""The type stub (firpair/__init__.pyi, _wordlength.py) agrees with the
built module: mypy's stubtest, with the differences made on purpose listed
in python/stubtest-allowlist.txt."""
import os
import subprocess
import sys
from pathlib import Path

import pytest

import firpair

pytest.importorskip("mypy.stubtest")

ALLOWLIST = Path(__file__).resolve().parents[1] / "stubtest-allowlist.txt"


def test_the_stub_agrees_with_the_module(tmp_path):
    env = dict(os.environ, MYPY_CACHE_DIR=str(tmp_path / "cache"),
               PYTHONPATH=str(Path(firpair.__file__).resolve().parents[1]))
    run = subprocess.run([sys.executable, "-m", "mypy.stubtest", "firpair", "--allowlist", str(ALLOWLIST)],
                         cwd=tmp_path, env=env, capture_output=True, text=True, timeout=300)
    assert run.returncode == 0, run.stdout + run.stderr
