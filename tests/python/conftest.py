"""What the Python package's tests share: the source tree, the package under
test (on PYTHONPATH, which ctest sets to this build's layout of it), the
pimol program under test (PIMOL, this build's), and stand-in programs.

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


def run_python(code, environment):
    """`code` run by this interpreter in a process of its own with
    `environment`, the package under test importable unless the
    environment's PYTHONPATH says otherwise."""
    # A sanitized build's extension needs the sanitizers' runtimes preloaded,
    # which the suite's own environment gives.
    kept = {name: os.environ[name] for name in ("LD_PRELOAD", "ASAN_OPTIONS", "UBSAN_OPTIONS") if name in os.environ}
    environment = {"PYTHONPATH": os.environ["PYTHONPATH"], "PYTHONDONTWRITEBYTECODE": "1", **kept, **environment}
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
