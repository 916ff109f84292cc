"""The package's build backend (PEP 517): a wheel of pimol, its compiled
extension built by the project's CMake, offline and with nothing but the
standard library and CMake:

    pip install --no-build-isolation ./python
    pip wheel --no-build-isolation ./python
    python3 -m build --no-isolation --wheel ./python

The extension is built in a temporary folder, which goes when the wheel is
made, or in the CMake build folder that the config setting ``build-dir``
(``-C build-dir=build`` for pip and build) or the HUCKEL_BUILD_DIR
environment variable names, which is brought up to date; so nothing is left
in the source tree. The wheel holds the package's Python files, the
extension, and beside it the drawing and LAPACK modules and the parameter
sets, where the extension looks for them.
"""

import base64
import hashlib
import os
import pathlib
import re
import subprocess
import sys
import sysconfig
import tempfile
import zipfile

PACKAGE_FOLDER = pathlib.Path(__file__).resolve().parents[1]
SOURCE_TREE = PACKAGE_FOLDER.parent
NAME = "pimol"
SUMMARY = "Simple Hueckel molecular-orbital calculations from Python and Jupyter, computed in-process"
# The files of the wheel, one a line, as the build folder lays them out (python/CMakeLists.txt).
WHEEL_FILES_LIST = "python/wheel-files.txt"
WHEEL_TARGET = "python_wheel_files"


def _version():
    text = (PACKAGE_FOLDER / NAME / "__init__.py").read_text(encoding="utf-8")
    return re.search(r'^__version__ = "([^"]+)"', text, re.MULTILINE).group(1)


def _metadata():
    return (f"Metadata-Version: 2.1\nName: {NAME}\nVersion: {_version()}\nSummary: {SUMMARY}\n"
            "Requires-Python: >=3.9\nRequires-Dist: numpy\nProvides-Extra: frames\n"
            "Requires-Dist: pandas; extra == \"frames\"\n"
            "Classifier: Topic :: Scientific/Engineering :: Chemistry\n")


def _tag():
    """This interpreter's wheel tag, e.g. cp311-cp311-linux_x86_64."""
    interpreter = f"cp{sys.version_info.major}{sys.version_info.minor}"
    platform = re.sub(r"[-.]", "_", sysconfig.get_platform())
    return f"{interpreter}-{interpreter}-{platform}"


def _wheel_text():
    return f"Wheel-Version: 1.0\nGenerator: pimol_wheel\nRoot-Is-Purelib: false\nTag: {_tag()}\n"


def _dist_info():
    return f"{NAME}-{_version()}.dist-info"


def _build_folder_given(config_settings):
    given = (config_settings or {}).get("build-dir") or os.environ.get("HUCKEL_BUILD_DIR")
    return pathlib.Path(given).resolve() if given else None


def _build(folder, configure):
    """Builds the wheel's files in `folder` (configured first when `configure`); their paths."""
    if not (SOURCE_TREE / "CMakeLists.txt").is_file():
        raise RuntimeError(f"{PACKAGE_FOLDER} is not in the project's tree: the extension is built from it")
    if configure:  # the extension for the interpreter that builds the wheel
        subprocess.run(["cmake", "-S", str(SOURCE_TREE), "-B", str(folder), "-DHUCKEL_TESTS=OFF",
                        f"-DPython3_EXECUTABLE={sys.executable}"], check=True, stdout=sys.stderr)
    # Every core, unless CMAKE_BUILD_PARALLEL_LEVEL, which CMake reads, says how many.
    jobs = [] if os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") else ["-j", str(os.cpu_count() or 1)]
    subprocess.run(["cmake", "--build", str(folder), *jobs, "--target", WHEEL_TARGET], check=True, stdout=sys.stderr)
    files = [pathlib.Path(line) for line in (folder / WHEEL_FILES_LIST).read_text().split("\n") if line]
    suffix = sysconfig.get_config_var("EXT_SUFFIX")
    if not any(path.name == f"_engine{suffix}" for path in files):
        raise RuntimeError(f"the build folder {folder} holds the extension for another Python than this one "
                           f"(no _engine{suffix}): configure it with -DPython3_EXECUTABLE={sys.executable}")
    return files


def _record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode("ascii")
    return f"{name},sha256={digest},{len(data)}"


def _write_wheel(wheel_directory, files):
    wheel_name = f"{NAME}-{_version()}-{_tag()}.whl"
    dist_info = _dist_info()
    contents = [(f"{NAME}/{path.name}", path.read_bytes()) for path in files]
    contents += [(f"{dist_info}/METADATA", _metadata().encode()), (f"{dist_info}/WHEEL", _wheel_text().encode()),
                 (f"{dist_info}/top_level.txt", f"{NAME}\n".encode())]
    record = [_record_line(name, data) for name, data in contents] + [f"{dist_info}/RECORD,,"]
    with zipfile.ZipFile(pathlib.Path(wheel_directory) / wheel_name, "w", zipfile.ZIP_DEFLATED) as wheel:
        for name, data in contents:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.external_attr = (0o755 if name.endswith(".so") else 0o644) << 16
            wheel.writestr(info, data, zipfile.ZIP_DEFLATED)
        wheel.writestr(f"{dist_info}/RECORD", "\n".join(record) + "\n")
    return wheel_name


def get_requires_for_build_wheel(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    folder = pathlib.Path(metadata_directory) / _dist_info()
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "METADATA").write_text(_metadata())
    (folder / "WHEEL").write_text(_wheel_text())
    return folder.name


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    given = _build_folder_given(config_settings)
    if given is not None:
        return _write_wheel(wheel_directory, _build(given, configure=not (given / "CMakeCache.txt").is_file()))
    with tempfile.TemporaryDirectory(prefix="pimol-wheel-") as folder:
        return _write_wheel(wheel_directory, _build(pathlib.Path(folder), configure=True))
