"""Builds the binding firpair._core with the project's own CMake (the cores
and the kit it links are the programs' own) and lets setuptools package it
beside the Python files. The version is the project's (CMakeLists.txt)."""
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"project\(\s*\w+\s+VERSION\s+([0-9.]+)", text)
    if not found:
        raise RuntimeError("no project(... VERSION x.y.z) in CMakeLists.txt")
    return found.group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        # FIRPAIR_CMAKE_BUILD: a build folder of its own (the tests build there).
        build = Path(os.environ.get("FIRPAIR_CMAKE_BUILD") or Path(self.build_temp).resolve() / "cmake")
        build.mkdir(parents=True, exist_ok=True)
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), *generator, "-DCMAKE_BUILD_TYPE=Release",
                        "-DBUILD_TESTING=OFF", f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        jobs = os.environ.get("JOBS") or str(max(1, min(len(os.sched_getaffinity(0)), 8)))
        subprocess.run(["cmake", "--build", str(build), "--target", "firpair_core", "-j", jobs], check=True)
        built = next((build / "python" / "firpair").glob("_core*.so"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


# With FIRPAIR_CMAKE_BUILD, setuptools' own build and egg-info folders go
# beside it too, so that the source tree stays as it was.
options = {}
if os.environ.get("FIRPAIR_CMAKE_BUILD"):
    elsewhere = Path(os.environ["FIRPAIR_CMAKE_BUILD"]).resolve().parent
    (elsewhere / "egg").mkdir(parents=True, exist_ok=True)
    options = {"build": {"build_base": str(elsewhere / "setuptools")}, "egg_info": {"egg_base": str(elsewhere / "egg")}}

setup(version=project_version(), ext_modules=[Extension("firpair._core", sources=[])],
      cmdclass={"build_ext": CMakeBuild}, options=options)
