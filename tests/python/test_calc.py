"""pimol.calc against the tests' own Hueckel solver: numpy's eigh of the
matrix with -h on the diagonal and -k for each bond, whose eigenvalues are
the x of E = alpha + x |beta| (h = 0.5 for pyridine's N, the table's N1).
An RDKit Mol gives the same numbers as its SMILES, in the Mol's atom order,
and keeps its name and coordinates; the fields are the command line's JSON,
the arrays numpy's, and the pictures, the GIL and every failure are checked
too."""

import html.parser
import json
import threading
import time
import warnings

import numpy
import pytest
from rdkit import Chem

import pimol
from conftest import run_pimol

DECIMALS = 2e-6  # the JSON's six decimals, rounded

PYRIDINE = "c1ccncc1"  # N is the fourth atom: pi atom 4
PYRIDINE_RING = [(1, 2), (2, 3), (3, 4), (4, 5), (5, 6), (6, 1)]


def solved(h, bonds, electrons):
    """x (ascending), coefficients (columns) and the closed-shell E_pi."""
    matrix = numpy.diag([-value for value in h])
    for r, s in bonds:
        matrix[r - 1, s - 1] = matrix[s - 1, r - 1] = -1.0
    energies, vectors = numpy.linalg.eigh(matrix)
    return energies, vectors, 2 * energies[: electrons // 2].sum()


def test_pyridine_from_its_smiles_is_the_independent_solution():
    pyridine = pimol.calc(PYRIDINE)
    energies, vectors, total = solved([0, 0, 0, 0.5, 0, 0], PYRIDINE_RING, 6)
    assert pyridine.total_pi_energy == pytest.approx(total, abs=DECIMALS)
    assert pyridine.multiplicity == 1
    assert [orbital["energy"] for orbital in pyridine.orbitals] == pytest.approx(energies, abs=DECIMALS)
    assert [atom["element"] for atom in pyridine.atoms] == ["C", "C", "C", "N", "C", "C"]
    densities = 2 * (vectors[:, :3] ** 2).sum(axis=1)
    assert [atom["density"] for atom in pyridine.atoms] == pytest.approx(densities, abs=DECIMALS)
    assert pyridine.atoms[3]["net_charge"] == pytest.approx(1 - densities[3], abs=DECIMALS)
    assert sorted(bond["atoms"] for bond in pyridine.bonds) == sorted(tuple(sorted(pair)) for pair in PYRIDINE_RING)
    assert pyridine.json["molecules"][0]["pi_systems"][0]["compounds"][0]["total_pi_energy"] == pyridine.total_pi_energy


def test_the_fields_are_the_command_lines_json():
    status, output, _ = run_pimol("calc", "--json", "-", "--indices", PYRIDINE)
    assert status == 0
    pyridine = pimol.calc(PYRIDINE, indices=True)
    assert pyridine.json == json.loads(output)
    molecule = json.loads(output)["molecules"][0]
    compound = molecule.get("pi_systems", [{"compounds": [molecule]}])[0]["compounds"][0]
    for name, value in {**molecule, **compound}.items():
        if name != "pi_systems":
            assert as_json(getattr(pyridine, name)) == value, name
    assert isinstance(pyridine.orbitals[0]["coefficients"], numpy.ndarray)
    assert pyridine.bonds[0]["atoms"] == (1, 2)


def as_json(value):
    """A field's value as JSON holds it: arrays and tuples as lists."""
    if isinstance(value, dict):
        return {name: as_json(member) for name, member in value.items()}
    if isinstance(value, (list, tuple, numpy.ndarray)):
        return [as_json(item) for item in value]
    return value.item() if isinstance(value, numpy.generic) else value


def test_a_mol_keeps_its_atom_order_its_name_and_gives_the_same_numbers():
    by_smiles = pimol.calc(PYRIDINE)
    order = [3, 4, 5, 0, 1, 2]  # the Mol's atom i is the SMILES's atom order[i]: N first
    mol = Chem.RenumberAtoms(Chem.MolFromSmiles(PYRIDINE), order)
    mol.SetProp("_Name", "pyridine, N first")
    by_mol = pimol.calc(mol)
    assert by_mol.name == "pyridine, N first"
    assert by_mol.atoms[0]["element"] == "N"
    assert by_mol.total_pi_energy == by_smiles.total_pi_energy
    assert [atom["density"] for atom in by_mol.atoms] == [by_smiles.atoms[i]["density"] for i in order]
    orders = {frozenset(bond["atoms"]): bond["order"] for bond in by_smiles.bonds}
    for bond in by_mol.bonds:
        r, s = bond["atoms"]
        assert bond["order"] == orders[frozenset((order[r - 1] + 1, order[s - 1] + 1))]


def test_the_benzyl_radical_is_a_doublet_with_its_spin_on_the_odd_atoms():
    benzyl = pimol.calc("[CH2]c1ccccc1")
    ring = [(1, 2), (2, 3), (3, 4), (4, 5), (5, 6), (6, 7), (7, 2)]
    energies, vectors, _ = solved([0] * 7, ring, 7)
    assert benzyl.total_pi_energy == pytest.approx(2 * energies[:3].sum() + energies[3], abs=DECIMALS)
    assert benzyl.multiplicity == 2
    # the non-bonding orbital: 2 at CH2, -1 at ortho and para, over sqrt(7)
    assert [atom["spin_density"] for atom in benzyl.atoms] == pytest.approx(
        [4 / 7, 0, 1 / 7, 0, 1 / 7, 0, 1 / 7], abs=DECIMALS)


def test_a_mol_of_another_rdkit_goes_over_as_its_mol_block_after_a_warning(monkeypatch):
    """When the Python RDKit is not the one the engine was built with, whose pickles it
    may not read, a Mol still keeps its name and atom order, and the user is told once."""
    monkeypatch.setattr(pimol._engine_bridge._engine, "rdkit_version", "1999.09.1")
    monkeypatch.setattr(pimol._engine_bridge, "_told_of_versions", False)
    mol = Chem.RenumberAtoms(Chem.MolFromSmiles(PYRIDINE), [3, 4, 5, 0, 1, 2])
    mol.SetProp("_Name", "pyridine")
    with pytest.warns(pimol.PimolWarning, match=r"^the Python RDKit is version .*, pimol's engine was built "
                                                r"with 1999\.09\.1: RDKit Mols are handed over as MOL blocks$"):
        first = pimol.calc(mol)
    assert first.name == "pyridine" and first.atoms[0]["element"] == "N"
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert pimol.calc(mol).total_pi_energy == first.total_pi_energy


def test_a_mols_coordinates_lay_out_its_pictures():
    """Ethylene laid out vertically by hand stays vertical in its structure picture."""
    mol = Chem.MolFromMolBlock("ethylene\n\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
                               "    0.0000    0.0000    0.0000 C   0  0\n"
                               "    0.0000    1.5000    0.0000 C   0  0\n  1  2  2  0\nM  END\n")
    lines = [element for element in parsed(pimol.calc(mol).svg("structure")).elements if element[0] == "path"]
    assert lines, "no bond drawn"
    # every bond stroke of a vertical double bond runs up and down: its x hardly changes
    for _, attributes in lines:
        if "bond-0" in attributes.get("class", ""):
            points = [float(value) for value in attributes["d"].replace("M", " ").replace("L", " ").replace(",", " ").split()]
            assert abs(points[0] - points[2]) < abs(points[1] - points[3])


C60 = ("c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6c%11"
       "c2c2c7c3c3c8c4c4c9c5c1c1c6c2c3c41")


def test_the_gil_is_released_while_computing():
    """The main thread goes on, never held up for long, while another computes C60's
    aromaticity (a tenth of a second or more): the calculation holds no GIL."""
    worker = threading.Thread(target=pimol.calc, args=(C60,), kwargs={"aromaticity": True})
    started = last = time.perf_counter()
    longest_gap = 0.0
    worker.start()
    while worker.is_alive():
        now = time.perf_counter()
        longest_gap, last = max(longest_gap, now - last), now
    took = time.perf_counter() - started
    assert took > 0.05, "the calculation was too quick to tell"
    assert longest_gap < took / 2


def test_cyclobutadiene_warns_of_its_partly_filled_degenerate_level():
    with pytest.warns(pimol.PimolWarning, match="^the degenerate level at x = 0.0000 .* partly filled"):
        square = pimol.calc("C1=CC=C1")
    assert square.multiplicity == 3  # Hund's rule: one electron in each of the pair at x = 0


def test_the_arrays_are_the_orbitals_and_the_charge_and_bond_order_matrix():
    pyridine = pimol.calc(PYRIDINE)
    coefficients = pyridine.coefficients()
    assert isinstance(coefficients, numpy.ndarray) and coefficients.shape == (6, 6)
    matrix = numpy.diag([0, 0, 0, -0.5, 0, 0])
    for r, s in PYRIDINE_RING:
        matrix[r - 1, s - 1] = matrix[s - 1, r - 1] = -1.0
    for i, orbital in enumerate(pyridine.orbitals):  # column i is an eigenvector of orbital i's energy
        assert matrix @ coefficients[:, i] == pytest.approx(orbital["energy"] * coefficients[:, i], abs=1e-5)
    orders = pyridine.bond_orders()
    assert orders.trace() == pytest.approx(6, abs=1e-5)  # the electrons
    for bond in pyridine.bonds:
        r, s = bond["atoms"]
        assert orders[r - 1, s - 1] == orders[s - 1, r - 1] == pytest.approx(bond["order"], abs=1e-5)
    assert numpy.diag(orders) == pytest.approx([atom["density"] for atom in pyridine.atoms], abs=1e-5)


def test_the_bond_order_matrix_of_an_open_shell_weights_each_orbital_by_its_electrons():
    # allyl radical: (1, sqrt2, 1)/2 with two electrons, (1, 0, -1)/sqrt2 with one, so
    # p_11 = 2/4 + 1/2 = 1, p_12 = 2 sqrt2/4 = 1/sqrt2, p_13 = 2/4 - 1/2 = 0, p_22 = 2 2/4 = 1
    orders = pimol.calc("C=C[CH2]").bond_orders()
    half = 2 ** -0.5
    assert orders == pytest.approx(numpy.array([[1, half, 0], [half, 1, half], [0, half, 1]]), abs=1e-5)


class _Elements(html.parser.HTMLParser):
    """The tags of a page with their attributes, and the page framed in its iframes."""

    def __init__(self):
        super().__init__()
        self.tags = []
        self.elements = []
        self.frames = []

    def handle_starttag(self, tag, attributes):
        self.tags.append(tag)
        self.elements.append((tag, dict(attributes)))
        if tag == "iframe":
            self.frames.append(dict(attributes)["srcdoc"])


def parsed(text):
    elements = _Elements()
    elements.feed(text)
    elements.close()
    return elements


def test_the_notebook_view_frames_the_page_with_its_pictures():
    pyridine = pimol.calc(PYRIDINE)
    outer = parsed(pyridine._repr_html_())
    assert outer.tags == ["iframe"]
    page = parsed(outer.frames[0])
    # structure, levels, diagram and the six orbitals, each an SVG picture
    assert page.tags.count("svg") >= 9
    assert outer.frames[0] == pyridine.html()
    for kind in ["structure", "levels", "diagram", "orbital-01", "orbital-06"]:
        assert parsed(pyridine.svg(kind)).tags[0] == "svg"
    assert "N" in pyridine.svg("structure")
    with pytest.raises(pimol.UsageError, match="^no picture 'orbital-07'; this molecule has .*orbital-06$"):
        pyridine.svg("orbital-07")


def test_the_pictures_are_named_as_their_files(tmp_path):
    status, _, _ = run_pimol("calc", "--svg", str(tmp_path), PYRIDINE)
    assert status == 0
    stem = f"molecule-1-{PYRIDINE}-"
    files = {path.name.removeprefix(stem).removesuffix(".svg"): path.read_text() for path in tmp_path.iterdir()}
    pictures = pimol.calc(PYRIDINE).pictures()
    assert sorted(pictures) == sorted(files)
    for name, picture in pictures.items():  # a file is the picture as an XML document of its own
        assert files[name] == '<?xml version="1.0" encoding="UTF-8"?>\n' + picture.svg
        assert picture._repr_html_().startswith('<img alt="' + name + '" src="data:image/svg+xml;base64,')


@pytest.mark.parametrize("molecule, reason, given", [
    ("C=C(", "not a SMILES string that can be parsed: the branch opened at character 4 is never closed", "C=C("),
    (Chem.MolFromSmiles("CC"), "no pi system (no double, triple or aromatic bond)", None),
])
def test_a_refused_molecule_carries_its_reason(molecule, reason, given):
    with pytest.raises(pimol.Refused) as caught:
        pimol.calc(molecule)
    assert caught.value.reason == reason and str(caught.value) == reason
    assert caught.value.molecule == given


@pytest.mark.parametrize("molecule, options, message", [
    (42, {}, "a molecule is a SMILES string, the path of a MOL or SDF file, or an RDKit Mol, not int"),
    ("", {}, "the molecule is empty"),
    ("C=C", {"indices": 1}, "indices is True or False, not 1"),
    ("C=C", {"aromaticity": "yes"}, "aromaticity is True or False, not 'yes'"),
])
def test_a_bad_argument_is_a_usage_error(molecule, options, message):
    with pytest.raises(pimol.UsageError) as caught:
        pimol.calc(molecule, **options)
    assert str(caught.value) == message


def test_an_sdf_of_several_molecules_is_for_screen(tmp_path):
    sdf = tmp_path / "two.sdf"
    sdf.write_text("".join(Chem.MolToMolBlock(Chem.MolFromSmiles(smiles)) + "$$$$\n" for smiles in ["C=C", "C=CC=C"]))
    with pytest.raises(pimol.UsageError, match="^the file holds 2 molecules; pimol.calc takes one"):
        pimol.calc(sdf)
    one = tmp_path / "one.sdf"
    one.write_text(Chem.MolToMolBlock(Chem.MolFromSmiles("C=CC=C")) + "$$$$\n")
    assert pimol.calc(one).total_pi_energy == pytest.approx(solved([0] * 4, [(1, 2), (2, 3), (3, 4)], 4)[2],
                                                            abs=DECIMALS)


def test_a_parameter_set_is_passed_on():
    thiophene = pimol.calc("c1ccsc1", parameters=["van-catledge", "streitwieser"])
    assert thiophene.atoms[3]["element"] == "S"
    assert "van-catledge" in json.dumps(thiophene.json)


def test_indices_are_fields_of_the_molecule():
    benzene = pimol.calc("c1ccccc1", indices=True)
    assert benzene.delocalization_energy == pytest.approx(2.0, abs=DECIMALS)  # -6 (three ethylenes) less -8
    ring = [(r, r % 6 + 1) for r in range(1, 7)]
    energies, vectors, _ = solved([0] * 6, ring, 6)
    # pi_rs = 4 sum_occ i sum_virt j c_ri c_si c_rj c_sj / (x_j - x_i)
    expected = 4 * sum(numpy.outer(vectors[:, i] * vectors[:, j], vectors[:, i] * vectors[:, j])
                       / (energies[j] - energies[i]) for i in range(3) for j in range(3, 6))
    assert isinstance(benzene.polarizability, numpy.ndarray) and benzene.polarizability.shape == (6, 6)
    assert benzene.polarizability == pytest.approx(expected, abs=1e-4)


def test_aromaticity_is_fields_of_the_molecule_and_a_picture():
    naphthalene = pimol.calc("c1ccc2ccccc2c1", aromaticity=True)
    # Aihara's TRE and London's susceptibility (relative to benzene's) of naphthalene.
    assert naphthalene.topological_resonance_energy == pytest.approx(0.3888, abs=1e-4)
    assert naphthalene.susceptibility == pytest.approx(2.185, abs=1e-3)
    assert [len(circuit["atoms"]) for circuit in naphthalene.circuits] == [6, 6, 10]
    # The MRE is the circuits' sum, and the central bond (in both rings) carries no current.
    assert naphthalene.magnetic_resonance_energy == pytest.approx(
        sum(circuit["resonance_energy"] for circuit in naphthalene.circuits), abs=1e-5)
    central, = [bond for bond in naphthalene.bonds if bond["atoms"] == (4, 9)]
    assert central["current"] == pytest.approx(0.0, abs=1e-6)
    assert [atom["input_atom"] for atom in naphthalene.atoms] == list(range(1, 11))
    assert "class=\"current\"" in naphthalene.svg("currents")
