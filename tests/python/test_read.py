"""pimol.read on saved transcripts: a path, its text and its bytes give the
same document, and what is no transcript is refused with the line that
does not fit."""

import pytest

import pimol
from conftest import SOURCE_TREE

CASES = SOURCE_TREE / "tests" / "transcripts" / "cases"
BUTADIENE = CASES / "pinet" / "butadiene.out"


def test_path_text_and_bytes_read_the_same():
    document = pimol.read(BUTADIENE)
    assert pimol.read(str(BUTADIENE)) == document
    assert pimol.read(BUTADIENE.read_bytes()) == document
    assert pimol.read(BUTADIENE.read_bytes().decode()) == document
    assert document["format"] == 2
    compound = document["molecules"][0]["pi_systems"][0]["compounds"][0]
    # a chain of four: x = -2 cos(k pi / 5), the lower two filled twice
    assert [orbital["energy"] for orbital in compound["orbitals"]] == [-1.618, -0.618, 0.618, 1.618]
    assert compound["total_pi_energy"] == pytest.approx(-4.4721, abs=1e-4)


@pytest.mark.parametrize("transcript, reason", [
    ("no transcript\n", 'the text is not a complete pinet or piroot transcript: line 1: "no transcript" does not fit'),
    (CASES / "missing.out", f"transcript {CASES / 'missing.out'}: cannot be read"),
])
def test_what_is_no_transcript_is_refused_with_its_reason(transcript, reason):
    with pytest.raises(pimol.Refused) as caught:
        pimol.read(transcript)
    assert caught.value.reason.startswith(reason)
    assert str(caught.value) == caught.value.reason


@pytest.mark.parametrize("output", [b'{"format": 1, "program": "pinet"}', b'{"program": "pinet"}', b'[2]'])
def test_a_document_of_another_format_is_refused_by_name(output):
    # What a program of another release would write: the package reads format 2 alone.
    with pytest.raises(pimol.ProgramError) as caught:
        pimol._program.parsed_json(output, "read")
    assert "this package reads format 2" in str(caught.value)
    assert pimol._program.parsed_json(b'{"format": 2, "program": "pinet"}', "read")["program"] == "pinet"
