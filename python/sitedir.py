"""Prints, relative to an install prefix, the folder where this interpreter
looks for packages under that prefix (cmake --install asks it):

  /usr                   lib/python3/dist-packages       (Debian's own)
  /usr/local             lib/python3.X/dist-packages     (Debian's local)
  the user base          lib/python3.X/site-packages     (~/.local)
  any other prefix       lib/python3.X/site-packages     (add it to PYTHONPATH)
"""
import os
import site
import sys
import sysconfig


def site_dir(prefix):
    prefix = os.path.abspath(prefix)
    schemes = sysconfig.get_scheme_names()
    if prefix == "/usr" and "deb_system" in schemes:
        path = sysconfig.get_path("purelib", "deb_system", vars={"base": "/usr", "platbase": "/usr"})
    elif prefix == "/usr/local" and "posix_local" in schemes:
        path = sysconfig.get_path("purelib", "posix_local", vars={"base": "/usr", "platbase": "/usr"})
    elif os.path.realpath(prefix) == os.path.realpath(site.getuserbase()):
        path = sysconfig.get_path("purelib", "posix_user", vars={"userbase": prefix})
    else:
        path = sysconfig.get_path("purelib", "posix_prefix", vars={"base": prefix, "platbase": prefix})
    return os.path.relpath(path, prefix)


if __name__ == "__main__":
    print(site_dir(sys.argv[1]))
