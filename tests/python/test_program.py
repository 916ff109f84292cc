"""Finding the program that pimol.read runs (PIMOL, then beside the
installed package, then PATH), the failures of a program that is missing or
breaks down, and the package's exception classes."""

import pathlib
import subprocess

import pytest

import pimol
from conftest import SOURCE_TREE, pimol_under_test, run_pimol, run_python

SHOW_PROGRAM = """
import pimol
try:
    print(pimol.program_path())
except pimol.ProgramError as error:
    print("ProgramError:", error)
"""


def found(environment):
    completed = run_python(SHOW_PROGRAM, environment)
    assert completed.returncode == 0, completed.stderr
    return completed.stdout.strip()


def test_pimol_comes_before_path(stand_in):
    named = stand_in("exit 0", "named")
    on_path = stand_in("exit 0", "on-path")
    assert found({"PIMOL": str(named), "PATH": str(on_path.parent)}) == str(named)
    assert found({"PATH": str(on_path.parent)}) == str(on_path)


def test_missing_or_unusable_program_says_what_to_do(tmp_path):
    assert found({"PATH": str(tmp_path)}) == (
        "ProgramError: the pimol program was not found: install it, put it on PATH or set PIMOL to its path")
    text_file = tmp_path / "not-a-program"
    text_file.write_text("")
    assert found({"PIMOL": str(text_file), "PATH": "/usr/bin"}) == (
        f"ProgramError: PIMOL names {text_file}, which is not an executable program")


def test_installed_package_finds_the_program_installed_beside_it(tmp_path, stand_in):
    """The real install layout, laid out by cmake --install: the package in
    the Python folder and the program in bin/ under the same prefix; a pimol
    on PATH is passed over for it."""
    prefix = tmp_path / "prefix"
    build = pathlib.Path(pimol_under_test()).resolve().parents[1]
    subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)], check=True, capture_output=True)
    package = next(prefix.glob("lib/python3/dist-packages/pimol/__init__.py")).parent
    on_path = stand_in("exit 0", "on-path")
    assert found({"PYTHONPATH": str(package.parent), "PATH": str(on_path.parent)}) == str(prefix / "bin" / "pimol")
    # and the installed package computes with its own extension, and reads through the program beside it
    butadiene = SOURCE_TREE / "tests" / "transcripts" / "cases" / "pinet" / "butadiene.out"
    completed = run_python("import pimol\n"
                           "print(pimol._engine_bridge._engine.__file__)\n"
                           "print(next(pimol.screen(['c1ccccc1']))['total_pi_energy'])\n"
                           f"print(len(pimol.read({str(butadiene)!r})['molecules']))",
                           {"PYTHONPATH": str(package.parent), "PATH": "/usr/bin:/bin"})
    # benzene: two electrons in each of x = -2, -1, -1, so E_pi = 6 alpha - 8 |beta|
    extension, energy, molecules = completed.stdout.split()
    assert pathlib.Path(extension).parent == package and energy == "-8.0" and molecules == "1", completed.stderr


@pytest.mark.parametrize("body, message, status", [
    ("echo 'pimol: the disk is full' >&2; exit 3", "pimol ended with exit status 3: the disk is full", 3),
    ("kill -9 $$", "pimol was ended by signal SIGKILL", -9),
])
def test_failing_program_is_a_program_error_with_its_message(monkeypatch, stand_in, body, message, status):
    monkeypatch.setenv("PIMOL", str(stand_in(body)))
    with pytest.raises(pimol.ProgramError) as caught:
        pimol.read("a transcript\n")
    assert str(caught.value) == message
    assert caught.value.status == status


def test_program_that_cannot_be_started(monkeypatch, stand_in):
    broken = stand_in("")
    broken.write_text("#!/nonexistent/interpreter\n")
    monkeypatch.setenv("PIMOL", str(broken))
    with pytest.raises(pimol.ProgramError, match=f"^{broken} cannot be started: No such file or directory$"):
        pimol.read("a transcript\n")


def test_package_version_is_the_programs():
    assert run_pimol("--version")[1].decode().split() == ["pimol", pimol.__version__]


def test_the_exceptions_are_the_classes_the_guide_documents():
    """Three PimolErrors, the UsageError also a ValueError (so that code that
    catches a bad value catches it), and warnings that the warnings filters
    treat as a UserWarning's."""
    for error in (pimol.Refused, pimol.UsageError, pimol.ProgramError):
        assert issubclass(error, pimol.PimolError), error
    assert issubclass(pimol.UsageError, ValueError)
    assert not issubclass(pimol.Refused, ValueError) and not issubclass(pimol.ProgramError, ValueError)
    assert issubclass(pimol.PimolWarning, UserWarning)
    with pytest.raises(ValueError, match="^the molecule is empty$"):
        pimol.calc("")
    with pytest.raises(pimol.PimolError):
        pimol.calc("CC")  # refused: no pi system
