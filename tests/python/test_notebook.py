"""examples/notebook.ipynb executed as a reader would run it, from the
examples folder itself, by nbconvert with the IPython kernel (Debian's
jupyter-nbconvert and python3-ipykernel), when those are installed: every
cell runs without an error or a warning, the molecules show their pages, the
screen's table has its 100 rows, and the page nbconvert exports shows the
benzyl radical's level diagram as an image."""

import base64
import importlib.util
import json
import re
import subprocess
import sys

import pytest

from conftest import SOURCE_TREE

NOTEBOOK = SOURCE_TREE / "examples" / "notebook.ipynb"
HAS_JUPYTER = all(importlib.util.find_spec(module) for module in ("nbconvert", "ipykernel"))


def executed(tmp_path, to, output):
    completed = subprocess.run([sys.executable, "-m", "nbconvert", "--to", to, "--execute",
                                "--output-dir", str(tmp_path), "--output", output, NOTEBOOK.name],
                               capture_output=True, text=True, cwd=NOTEBOOK.parent)
    assert completed.returncode == 0, completed.stderr


@pytest.mark.skipif(not HAS_JUPYTER, reason="nbconvert and the IPython kernel are not installed")
def test_the_notebook_runs_clean_from_its_folder(tmp_path):
    executed(tmp_path, "notebook", "executed")
    cells = json.loads((tmp_path / "executed.ipynb").read_text())["cells"]
    outputs = [output for cell in cells if cell["cell_type"] == "code" for output in cell["outputs"]]
    assert not [output for output in outputs if output["output_type"] == "error"
                or (output["output_type"] == "stream" and output["name"] == "stderr")]
    shown = [output["data"] for output in outputs if "data" in output]
    pages = [data["text/html"] for data in shown if "<iframe" in "".join(data.get("text/html", []))]
    assert len(pages) == 1  # pyridine's
    assert any("image/svg+xml" in data for data in shown)  # the benzyl radical's levels
    table = next("".join(data["text/html"]) for data in shown if "<table>" in "".join(data.get("text/html", [])))
    assert table.count("<tr>") == 1 + 100


@pytest.mark.skipif(not HAS_JUPYTER, reason="nbconvert and the IPython kernel are not installed")
def test_the_exported_page_shows_the_level_diagram(tmp_path):
    executed(tmp_path, "html", "exported")
    page = (tmp_path / "exported.html").read_text()
    images = [base64.b64decode(data).decode() for data in re.findall(r'src="data:image/svg\+xml;base64,([^"]+)"', page)]
    levels = [svg for svg in images if "Orbital energies" in svg]
    assert levels, "the exported page shows no level diagram"
    assert "<line" in levels[0] or "<path" in levels[0]
