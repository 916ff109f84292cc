"""examples/notebook.ipynb executed as a reader would run it, by nbconvert
with the IPython kernel (Debian's jupyter-nbconvert and python3-ipykernel),
when those are installed: every cell runs without an error or a warning, the
molecules show their pages and the screen's table has its 100 rows."""

import importlib.util
import json
import subprocess
import sys

import pytest

from conftest import SOURCE_TREE

NOTEBOOK = SOURCE_TREE / "examples" / "notebook.ipynb"
HAS_JUPYTER = all(importlib.util.find_spec(module) for module in ("nbconvert", "ipykernel"))


@pytest.mark.skipif(not HAS_JUPYTER, reason="nbconvert and the IPython kernel are not installed")
def test_the_notebook_runs_clean(tmp_path):
    completed = subprocess.run([sys.executable, "-m", "nbconvert", "--to", "notebook", "--execute",
                                "--output-dir", str(tmp_path), "--output", "executed", str(NOTEBOOK)],
                               capture_output=True, text=True)
    assert completed.returncode == 0, completed.stderr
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
