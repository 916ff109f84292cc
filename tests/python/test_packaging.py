"""The package as a Python user installs it: pip installs ./python into a
fresh virtual environment that sees the system's site packages (Debian's
numpy and RDKit), offline and without build isolation, building the
extension in this build's CMake folder (HUCKEL_BUILD_DIR, which ctest sets)
so that the test takes seconds; and the tree is left as it was."""

import os
import subprocess
import sys
import zipfile

import pimol
from conftest import PACKAGE_FOLDER, SOURCE_TREE


def tree_state():
    """Every file of python/ that git does not track, ignored ones included."""
    listed = subprocess.run(["git", "-C", str(SOURCE_TREE), "status", "--porcelain", "--ignored", "--", "python"],
                            capture_output=True, text=True, check=True)
    return listed.stdout


def offline(environment=None):
    return {**os.environ, "PIP_NO_INDEX": "1", "PIP_DISABLE_PIP_VERSION_CHECK": "1", **(environment or {})}


def test_pip_installs_a_working_package_into_a_venv_and_leaves_no_trace(tmp_path):
    before = tree_state()
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", "--without-pip", str(venv)], check=True)
    python = venv / "bin" / "python"
    installed = subprocess.run([str(python), "-m", "pip", "install", "--quiet", "--no-build-isolation",
                                str(PACKAGE_FOLDER)], capture_output=True, text=True, env=offline())
    assert installed.returncode == 0, installed.stderr
    completed = subprocess.run(
        [str(python), "-c", "import importlib.metadata, pimol\n"
         "print(pimol.__file__)\n"
         "print(importlib.metadata.version('pimol'))\n"
         "print(pimol.calc('C=C').total_pi_energy)\n"
         "print(sorted(pimol.calc('C=C').pictures())[0])"],
        capture_output=True, text=True, cwd=tmp_path,
        env={key: value for key, value in os.environ.items() if key not in ("PYTHONPATH", "PIMOL")})
    site = next((venv / "lib").glob("python3*/site-packages"))
    assert completed.stdout.splitlines() == [str(site / "pimol" / "__init__.py"), pimol.__version__, "-2.0",
                                             "diagram"], completed.stderr
    assert tree_state() == before


def test_pip_wheel_builds_a_wheel_with_the_extension_and_its_files(tmp_path):
    before = tree_state()
    built = subprocess.run([sys.executable, "-m", "pip", "wheel", "--quiet", "--no-build-isolation", "--no-deps",
                            "--wheel-dir", str(tmp_path), str(PACKAGE_FOLDER)],
                           capture_output=True, text=True, env=offline())
    assert built.returncode == 0, built.stderr
    wheel, = tmp_path.glob("pimol-*.whl")
    names = zipfile.ZipFile(wheel).namelist()
    for expected in ["pimol/__init__.py", "pimol/pimol-drawing.so", "pimol/heteroatoms.tsv",
                     f"pimol-{pimol.__version__}.dist-info/RECORD"]:
        assert expected in names
    assert any(name.startswith("pimol/_engine.") and name.endswith(".so") for name in names)
    assert tree_state() == before
