"""The package as pip installs it, from a copy of python/ (pip builds in
the folder it is given), offline with the setuptools of this interpreter."""

import shutil
import subprocess
import sys

import pimol
from conftest import PACKAGE_FOLDER, pimol_under_test, run_python


def test_pip_installs_a_package_that_works(tmp_path):
    sources = tmp_path / "sources"
    shutil.copytree(PACKAGE_FOLDER, sources, ignore=shutil.ignore_patterns("__pycache__"))
    target = tmp_path / "installed"
    subprocess.run([sys.executable, "-m", "pip", "install", "--quiet", "--no-build-isolation", "--no-deps",
                    "--no-index", "--target", str(target), str(sources)], check=True, capture_output=True)
    completed = run_python(
        "import importlib.metadata, pimol\n"
        "print(pimol.__file__)\n"
        "print(importlib.metadata.version('pimol'))\n"
        "print(pimol.calc('C=C').total_pi_energy)",
        {"PYTHONPATH": str(target), "PIMOL": pimol_under_test()})
    assert completed.stdout.splitlines() == [str(target / "pimol" / "__init__.py"), pimol.__version__, "-2.0"], \
        completed.stderr
    assert not (target / "pimol" / "_installed.py").exists()  # pip brings no program: PIMOL or PATH finds it
