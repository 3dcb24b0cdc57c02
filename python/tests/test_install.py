"""Install: pip into a venv (offline, through the project's CMake, with
dist-info) and cmake --install into the interpreter's folder for the prefix."""
import os
import subprocess
import sys
import sysconfig
from pathlib import Path

import pytest

import firpair

BUILD = Path(os.environ.get("FIRPAIR_BIN", "build/bin")).resolve().parent
SOURCE = Path(__file__).resolve().parents[2]
CHECK = ("import importlib.metadata as m, firpair; "
         "print(m.version('firpair') if sys.argv[1] == 'pip' else '-', firpair.__version__, firpair.__file__, "
         "firpair.tarnwell().coefficient_file.hex())")


def run_check(python, kind, env, cwd):
    out = subprocess.run([python, "-c", "import sys; " + CHECK, kind], capture_output=True, text=True, env=env,
                         cwd=cwd, timeout=120)
    assert out.returncode == 0, out.stderr
    return out.stdout.split()


def clean_env(**extra):
    env = {k: v for k, v in os.environ.items() if not k.startswith("PYTHON")}
    env.update(extra)
    return env


def test_pip_installs_into_a_venv_offline(tmp_path):
    venv = tmp_path / "v"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], check=True)
    env = clean_env(PIP_NO_INDEX="1", FIRPAIR_CMAKE_BUILD=str(tmp_path / "cmake"), JOBS=os.environ.get("JOBS", "4"))
    out = subprocess.run([str(venv / "bin" / "pip"), "install", "--no-build-isolation", str(SOURCE / "python")],
                         capture_output=True, text=True, env=env, cwd=tmp_path, timeout=1200)
    assert out.returncode == 0, out.stdout + out.stderr
    version, module_version, path, efc = run_check(str(venv / "bin" / "python"), "pip", clean_env(), tmp_path)
    assert version == module_version == firpair.__version__
    assert Path(path).is_relative_to(venv)
    assert efc == firpair.tarnwell().coefficient_file.hex()


X_Y = f"python{sys.version_info.major}.{sys.version_info.minor}"
PREFIXES = [
    pytest.param("/usr", True, "lib/python3/dist-packages", id="usr"),
    pytest.param("/usr/local", True, f"lib/{X_Y}/dist-packages", id="usr-local"),
    pytest.param("PREFIX", False, f"lib/{X_Y}/site-packages", id="other-prefix"),
    pytest.param("USERBASE", False, f"lib/{X_Y}/site-packages", id="user-base"),
]


@pytest.mark.parametrize("prefix, destdir, folder", PREFIXES)
def test_cmake_install_goes_where_the_interpreter_looks(tmp_path, prefix, destdir, folder):
    env = clean_env()
    if prefix == "PREFIX":
        prefix = str(tmp_path / "prefix")
    elif prefix == "USERBASE":
        prefix = str(tmp_path / "userbase")
        env["PYTHONUSERBASE"] = prefix
    if destdir:
        env["DESTDIR"] = str(tmp_path / "root")
    out = subprocess.run(["cmake", "--install", str(BUILD), "--prefix", prefix, "--component", "python"],
                         capture_output=True, text=True, env=env, timeout=300)
    assert out.returncode == 0, out.stdout + out.stderr
    installed = Path(env.get("DESTDIR", "") + prefix) / folder / "firpair"
    # The package as the build tree holds it.
    built = sorted(p.name for p in (BUILD / "python" / "firpair").iterdir() if p.name != "__pycache__")
    assert "_core" + sysconfig.get_config_var("EXT_SUFFIX") in built
    assert sorted(p.name for p in installed.iterdir()) == built
    if env.get("PYTHONUSERBASE"):
        # The user site is on the interpreter's own path: no PYTHONPATH needed.
        found = run_check(sys.executable, "-", env, tmp_path)
    else:
        found = run_check(sys.executable, "-", dict(env, PYTHONPATH=str(installed.parent)), tmp_path)
    assert Path(found[2]).parent == installed
