"""What the Python package's tests share: the source tree, the pimol under
test (PIMOL, which ctest sets to this build's), and stand-in programs.

The expected values in the tests come from reasoning or from the tests' own
Hueckel solver (numpy's eigh on the matrix the table's h and k make), never
from what the program printed.
"""

import os
import pathlib
import subprocess
import sys

import pytest

SOURCE_TREE = pathlib.Path(__file__).resolve().parents[2]
PACKAGE_FOLDER = SOURCE_TREE / "python"


def pimol_under_test():
    return os.environ["PIMOL"]


def run_pimol(*arguments, input_bytes=None):
    """The pimol under test run directly, as a shell would: (status, stdout, stderr)."""
    completed = subprocess.run([pimol_under_test(), *arguments], input=input_bytes, capture_output=True)
    return completed.returncode, completed.stdout, completed.stderr


def pimol_takes(*arguments):
    """Whether the pimol under test takes these arguments (on an empty
    standard input): False when it calls them a usage error, as it does an
    unknown command or option."""
    return run_pimol(*arguments, input_bytes=b"")[0] != 2


# The parts of pimol that other work brings, and what a test that needs one
# is skipped for while the pimol under test lacks it.
HAS_CALC = pimol_takes("calc", "--json", "-", "C=C")
HAS_CALC_PICTURES = HAS_CALC and pimol_takes("calc", "--html", "/dev/null", "C=C")
HAS_INDICES = HAS_CALC and pimol_takes("calc", "--indices", "--json", "-", "C=C")
HAS_SCREEN_INDICES = pimol_takes("screen", "-", "--indices")
HAS_SHARDS = pimol_takes("screen", str(SOURCE_TREE / "examples" / "pimol" / "molecules.smi"), "--shard", "1/1")
needs_calc = pytest.mark.skipif(not HAS_CALC, reason="this pimol has no calc command")
needs_calc_pictures = pytest.mark.skipif(not HAS_CALC_PICTURES, reason="this pimol's calc draws no pictures")
needs_indices = pytest.mark.skipif(not HAS_INDICES, reason="this pimol's calc has no --indices")
needs_screen_indices = pytest.mark.skipif(not HAS_SCREEN_INDICES, reason="this pimol's screen has no --indices")
needs_shards = pytest.mark.skipif(not HAS_SHARDS, reason="this pimol's screen has no --shard")


def run_python(code, environment):
    """`code` run by this interpreter in a process of its own with
    `environment`, the package importable from the sources unless the
    environment's PYTHONPATH says otherwise."""
    environment = {"PYTHONPATH": str(PACKAGE_FOLDER), "PYTHONDONTWRITEBYTECODE": "1", **environment}
    return subprocess.run([sys.executable, "-c", code], env=environment, capture_output=True, text=True)


@pytest.fixture
def stand_in(tmp_path):
    """Writes a shell script named pimol into a folder of its own and returns its path."""
    def write(body, folder="stand-in"):
        path = tmp_path / folder / "pimol"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(f"#!/bin/sh\n{body}\n")
        path.chmod(0o755)
        return path
    return write
