"""Every command's JSON against the contract, docs/results.schema.json
(format 2), with Debian's python3-jsonschema: calc, read and run documents,
screen's records in every variant, computed and refused alike, and the
lines of a sharded screen's parts and of their merge."""

import json

import jsonschema
import pytest

from conftest import SOURCE_TREE, run_pimol

SCHEMA = json.loads((SOURCE_TREE / "docs" / "results.schema.json").read_text())
CASES = SOURCE_TREE / "tests" / "transcripts" / "cases"
# A closed shell with a heteroatom, a radical, a degenerate triplet, one with
# no pi system, a SMILES that does not parse, two perpendicular pi systems and
# a salt's two fragments.
MOLECULES = ["c1ccncc1", "C=C[CH2]", "c1ccc1", "CCO", "C1CC(", "O=C=O", "[Na+].[O-]c1ccccc1"]
VALIDATOR = jsonschema.Draft202012Validator(SCHEMA)


def test_the_schema_is_a_valid_schema():
    jsonschema.Draft202012Validator.check_schema(SCHEMA)


def documents(*arguments):
    """The documents pimol writes on standard output: one, or one a line."""
    status, output, error = run_pimol(*arguments)
    assert status in (0, 1), error.decode()
    text = output.decode()
    if arguments[0] == "screen":
        return [json.loads(line) for line in text.splitlines()]
    return [json.loads(text)]


def expect_valid(document):
    error = jsonschema.exceptions.best_match(VALIDATOR.iter_errors(document))
    assert error is None, f"{list(error.absolute_path)}: {error.message[:300]}"
    assert document["format"] == 2


@pytest.mark.parametrize("arguments", [
    ["calc", "--json", "-", *MOLECULES],
    ["calc", "--indices", "--aromaticity", "--json", "-", *MOLECULES],
    ["run", "--parent", "--json", "-", "c1ccncc1", "C=CC=C", "O=C=O"],
    ["read", str(CASES / "pinet" / "derivatives-three.out")],
    ["read", str(CASES / "pinet" / "end-of-input.out")],
    ["read", str(CASES / "piroot" / "benzene.out")],
], ids=lambda arguments: " ".join(arguments[:3]))
def test_each_document_holds_to_the_schema(arguments):
    if arguments[0] == "read":
        arguments = [*arguments, "--json", "-"]
    for document in documents(*arguments):
        expect_valid(document)


@pytest.mark.parametrize("options", [[], ["--full"], ["--indices"], ["--full", "--indices", "--aromaticity"],
                                     ["--pinet-route", "--full"]],
                         ids=lambda options: " ".join(options) or "plain")
def test_each_screen_record_holds_to_the_schema(tmp_path, options):
    library = tmp_path / "library.smi"
    library.write_text("".join(f"{smiles} molecule-{n}\n" for n, smiles in enumerate(MOLECULES, 1)))
    records = documents("screen", str(library), *options)
    assert len(records) == len(MOLECULES)
    assert any("refused" in record for record in records)
    for record in records:
        expect_valid(record)


@pytest.mark.parametrize("options", [[], ["--full", "--indices", "--aromaticity"], ["--pinet-route"]],
                         ids=lambda options: " ".join(options) or "plain")
def test_each_line_of_a_part_and_of_its_merge_holds_to_the_schema(tmp_path, options):
    library = tmp_path / "library.smi"
    library.write_text("".join(f"{smiles} molecule-{n}\n" for n, smiles in enumerate(MOLECULES, 1)))
    parts = tmp_path / "parts"
    parts.mkdir()
    for part in (1, 2):
        status, output, error = run_pimol("screen", str(library), "--shard", f"{part}/2", "--for-merge", *options)
        assert status in (0, 1), error.decode()
        lines = [json.loads(line) for line in output.decode().splitlines()]
        assert lines[0]["part"] == part and lines[-1]["complete"] is True
        for line in lines:
            expect_valid(line)
        (parts / f"part-{part}.jsonl").write_bytes(output)
    # The merge's status is the screen's: 1, since a molecule is refused.
    status, output, error = run_pimol("merge", str(parts), "--parts", "2")
    assert status == 1 and not error, error.decode()
    merged = [json.loads(line) for line in output.decode().splitlines()]
    assert len(merged) == len(MOLECULES)
    for record in merged:
        expect_valid(record)
