"""pimol.calc: one molecule through the program's own Hueckel calculation,
and the Molecule that holds what it gave.

A Molecule keeps the document ``pimol calc --json`` wrote; its fields are
the JSON's, with the JSON's names and values. Energies are the x of
E = alpha + x |beta| (beta < 0), in units of |beta|, so a negative x is
bonding. The pictures and the page are made by a second run of the same
command, the first time they are asked for, and kept.
"""

import html
import os
import re
import tempfile
import warnings

from . import _program
from ._errors import PimolWarning, UsageError
from ._molecules import MoleculeSource
from ._options import aromaticity_option, indices_option, parameters_option

CALC_COMMAND = "calc"
PAGE_FILE_NAME = "molecule.html"
PICTURE_FOLDER_NAME = "pictures"
# A picture's file name ends in its kind: structure, levels, diagram, currents, orbital-NN.
PICTURE_KIND = re.compile(r"(orbital-\d+|[a-z]+)\.svg$")
# The page goes into a frame of its own, so that its styles stay out of the
# notebook's; it starts this tall, and the reader can pull it longer.
FRAME_STYLE = "width: 100%; height: 48em; border: 1px solid #ccc; resize: vertical"


def _normal_kind(kind):
    """orbital-03 and orbital-3 name the same picture."""
    number = re.fullmatch(r"orbital-0*(\d+)", kind)
    return f"orbital-{number.group(1)}" if number else kind


def _run_calc(source, options, outputs, folder):
    """Runs ``pimol calc`` on `source` in `folder`; its standard output. Its
    warnings become PimolWarnings."""
    output, error_output = _program.run([CALC_COMMAND, *options, *outputs, source.argument],
                                        cwd=source.place(folder),
                                        molecule_argument=source.argument, molecule=source.given)
    for warning in _program.program_message(error_output, source.argument).splitlines():
        warnings.warn(warning, PimolWarning, stacklevel=3)
    return output


def calc(molecule, *, parameters=None, indices=False, aromaticity=False):
    """Computes `molecule` (a SMILES string, an RDKit Mol, or the path of a
    MOL or SDF file of one molecule) with ``pimol calc``.

    `parameters` names the parameter set (``"van-catledge"``), a table's
    path, or a list of them, the first that has a type giving it; `indices`
    adds the Hueckel indices (delocalisation energy, polarisabilities, ...);
    `aromaticity` the topological and magnetic resonance energies, the
    circuits, London's susceptibility and the bonds' resonance energies and
    currents.
    Returns a Molecule; raises Refused, UsageError or ProgramError, and
    passes on what the program warns of as a PimolWarning.
    """
    source = MoleculeSource(molecule)
    options = parameters_option(parameters) + indices_option(indices) + aromaticity_option(aromaticity)
    with tempfile.TemporaryDirectory(prefix="pimol-") as folder:
        output = _run_calc(source, options, ["--json", _program.STANDARD_INPUT], folder)
    return Molecule(_program.parsed_json(output, CALC_COMMAND), source, options)


def _only_molecule(document):
    molecules = document["molecules"]
    if len(molecules) != 1:
        raise UsageError(f"the file holds {len(molecules)} molecules; pimol.calc takes one, "
                         "pimol.screen a file of many")
    return molecules[0]


def _fields_of(molecule):
    """The molecule's own members and those of its one compound (calc
    computes a molecule as one compound of one pi system), side by side."""
    fields = {name: value for name, value in molecule.items() if name != "pi_systems"}
    fields.update(molecule["pi_systems"][0]["compounds"][0])
    return fields


def _matrix(rows):
    """`rows` as a numpy array when numpy is installed, else as they are."""
    try:
        import numpy
    except ImportError:
        return rows
    return numpy.array(rows, dtype=float)


class Molecule:
    """The results of ``pimol calc`` for one molecule.

    Every field of the molecule's JSON, and of its one compound, is an
    attribute of the same name:
    ``total_pi_energy`` (in |beta|, negative for a bound system),
    ``multiplicity`` (unpaired electrons + 1), ``orbitals`` (each with its
    ``energy``, ``occupation`` and ``coefficients``, lowest first), ``atoms``
    (``element``, ``type``, ``electrons``, ``h``, ``density``, ``net_charge``,
    ``free_valence``, ``spin_density``) and ``bonds`` (``atoms``, ``k``,
    ``order``), with ``indices=True`` the indices, and with
    ``aromaticity=True`` ``topological_resonance_energy`` (TRE, in |beta|,
    positive where aromatic), ``percent_topological_resonance_energy``,
    ``magnetic_resonance_energy``, ``susceptibility`` (relative to
    benzene's, positive diatropic), ``circuits`` (each with its ``atoms`` in
    ring order, ``resonance_energy``, ``current`` in benzene's units and
    ``area``) and each bond's ``resonance_energy`` (``topological``,
    ``magnetic``) and ``current``, a value that is not given None with its
    reason in ``null_reasons``. ``json`` is the whole document. Atom r of the
    lists is pi atom r + 1 of the program; its ``input_atom`` is its number
    in the molecule given (its SMILES's order, its MOL file's atom block).
    """

    def __init__(self, document, source, options):
        self.json = document
        self._fields = _fields_of(_only_molecule(document))
        self._source = source
        self._options = options
        self._page = None
        self._pictures = None

    def __getattr__(self, name):
        fields = self.__dict__.get("_fields", {})
        if name in fields:
            return fields[name]
        raise AttributeError(f"a Molecule has no field {name!r} (its fields: {', '.join(fields)})")

    def __dir__(self):
        return sorted(set(super().__dir__()) | set(self._fields))

    def __repr__(self):
        name = self._fields.get("name")
        return (f"<pimol.Molecule {name or ''}: {len(self._fields['atoms'])} pi atoms, "
                f"total pi energy {self._fields['total_pi_energy']:.4f} |beta| (x of alpha + x |beta|), "
                f"multiplicity {self._fields['multiplicity']}>")

    def coefficients(self):
        """The orbital coefficients c_ri, one row an atom and one column an
        orbital (as numpy.linalg.eigh gives eigenvectors): column i is the
        i-th orbital, lowest first."""
        orbitals = self._fields["orbitals"]
        return _matrix([[orbital["coefficients"][r] for orbital in orbitals]
                        for r in range(len(self._fields["atoms"]))])

    def bond_orders(self):
        """The charge-and-bond-order matrix p_rs = sum_i n_i c_ri c_si, with
        n_i the occupation of orbital i: the bond orders off the diagonal (of
        every pair of atoms, bonded or not) and the pi-electron densities q_r
        on it."""
        orbitals = self._fields["orbitals"]
        size = len(self._fields["atoms"])
        return _matrix([[sum(orbital["occupation"] * orbital["coefficients"][r] * orbital["coefficients"][s]
                             for orbital in orbitals) for s in range(size)] for r in range(size)])

    def _draw(self):
        """Makes the page and every picture, once."""
        if self._pictures is not None:
            return
        with tempfile.TemporaryDirectory(prefix="pimol-") as folder:
            page = os.path.join(folder, PAGE_FILE_NAME)
            pictures = os.path.join(folder, PICTURE_FOLDER_NAME)
            _run_calc(self._source, self._options, ["--html", page, "--svg", pictures], folder)
            with open(page, encoding="utf-8") as file:
                self._page = file.read()
            self._pictures = {}
            for name in sorted(os.listdir(pictures)):
                kind = PICTURE_KIND.search(name)
                if kind:
                    with open(os.path.join(pictures, name), encoding="utf-8") as file:
                        self._pictures[_normal_kind(kind.group(1))] = file.read()

    def svg(self, kind):
        """One picture as SVG text: ``"structure"`` (the pi atoms numbered),
        ``"levels"`` (the energy-level diagram), ``"diagram"`` (the molecular
        diagram), ``"currents"`` (the bond currents' map, with
        ``aromaticity=True``) or ``"orbital-N"`` (orbital N on the molecule)."""
        self._draw()
        picture = self._pictures.get(_normal_kind(str(kind)))
        if picture is None:
            raise UsageError(f"no picture {kind!r}; this molecule has {', '.join(self._pictures)}")
        return picture

    def html(self):
        """The molecule's whole page: structure, level diagram, orbitals and
        tables, as one self-contained HTML document."""
        self._draw()
        return self._page

    def _repr_html_(self):
        return f'<iframe style="{FRAME_STYLE}" srcdoc="{html.escape(self.html(), quote=True)}"></iframe>'
