"""Shared helpers: the batch programs of the build (FIRPAIR_BIN) run in a
scratch folder, and their files read back."""
import os
import subprocess
from pathlib import Path

import numpy as np
import pytest

import firpair

BIN = Path(os.environ.get("FIRPAIR_BIN", Path(__file__).resolve().parents[2] / "build" / "bin"))


class BatchRun:
    def __init__(self, folder, completed):
        self.folder = folder
        self.returncode = completed.returncode
        self.stdout = completed.stdout
        self.stderr = completed.stderr

    def read(self, name):
        return (self.folder / name).read_bytes()

    def exists(self, name):
        return (self.folder / name).exists()


@pytest.fixture
def batch(tmp_path):
    """batch(program, *args): runs PROGRAM --batch ARGS in a fresh folder."""
    count = [0]

    def run(program, *args):
        count[0] += 1
        folder = tmp_path / f"run{count[0]}"
        folder.mkdir()
        # The programs speak the module's language, so that their messages
        # compare with its exceptions'.
        env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen", FIRPAIR_LANG=firpair.language())
        completed = subprocess.run([str(BIN / program), "--batch", *args], cwd=folder, env=env,
                                   capture_output=True, text=True, timeout=600)
        return BatchRun(folder, completed)

    return run


def parse_extended(lines):
    """Numbers written with 21 significant digits, read back at 80 bits."""
    return np.array([np.longdouble(x) for x in lines], dtype=np.longdouble)
