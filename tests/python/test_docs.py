"""The Python examples of the README and the guide (their ```pycon blocks)
run as doctests against the pimol under test, each document's blocks in
order in one session, from the top of the sources: so the documents cannot
drift from the package."""

import doctest
import re

import pytest

from conftest import SOURCE_TREE

PYTHON_BLOCK = re.compile(r"^```pycon\n(.*?)^```", re.MULTILINE | re.DOTALL)


@pytest.mark.parametrize("document", ["README.md", "docs/guide.md"])
def test_the_python_examples_give_what_they_show(document, monkeypatch):
    text = (SOURCE_TREE / document).read_text()
    blocks = PYTHON_BLOCK.findall(text)
    assert blocks, f"{document} shows no Python example"
    monkeypatch.chdir(SOURCE_TREE)
    examples = doctest.DocTestParser().get_doctest("\n".join(blocks), {}, f"{document}'s examples", document, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE)
    runner.run(examples)
    assert runner.summarize(verbose=False).failed == 0
