"""pimol.calc: one molecule computed in this process by pimol's own engine,
as ``pimol calc`` computes it, and the Molecule that holds what it gave.

A Molecule's fields are those of the molecule's object in ``pimol calc
--json`` (and of its one compound), with the JSON's names and values: every
real rounded to the decimals the JSON gives it, every vector or matrix of
reals a numpy array, every list of atom or orbital numbers a tuple.
Energies are the x of E = alpha + x |beta| (beta < 0), in units of |beta|,
so a negative x is bonding. The pictures and the page are drawn the first
time they are asked for, and kept.
"""

import base64
import html
import json
import warnings

import numpy

from . import _engine_bridge
from ._engine_bridge import _engine
from ._errors import PimolWarning, UsageError
from ._options import flag, parameters_choice

# The page goes into a frame of its own, so that its styles stay out of the
# notebook's; it starts this tall, and the reader can pull it longer.
FRAME_STYLE = "width: 100%; height: 48em; border: 1px solid #ccc; resize: vertical"


def calc(molecule, *, parameters=None, indices=False, aromaticity=False):
    """Computes `molecule` (a SMILES string, an RDKit Mol, or the path of a
    MOL or SDF file of one molecule) with pimol's own engine.

    `parameters` names the parameter set (``"van-catledge"``), a table's
    path, or a list of them, the first that has a type giving it; `indices`
    adds the Hueckel indices (delocalisation energy, polarisabilities, ...),
    `aromaticity` the resonance energies, circuits and bond currents.
    Returns a Molecule; raises Refused or UsageError, and passes on what the
    engine warns of as a PimolWarning. The GIL is released while it computes.
    """
    kind, data = _engine_bridge.molecule_input(molecule)
    choice = parameters_choice(parameters)
    with_indices, with_aromaticity = flag(indices, "indices"), flag(aromaticity, "aromaticity")
    try:
        calculations = _engine.calc(kind, data, choice, with_indices, with_aromaticity)
    except _engine.Refused as error:
        raise _engine_bridge.refused(error, molecule if kind == "argument" else None) from None
    if len(calculations) != 1:
        raise UsageError(f"the file holds {len(calculations)} molecules; pimol.calc takes one, "
                         "pimol.screen a file of many")
    calculation, = calculations
    for warning in calculation.warnings:
        warnings.warn(warning, PimolWarning, stacklevel=2)
    return Molecule(calculation)


def _fields_of(molecule):
    """The molecule's own members and those of its one compound (calc
    computes a molecule as one compound of one pi system), side by side."""
    if "pi_systems" not in molecule:
        return molecule
    fields = {name: value for name, value in molecule.items() if name != "pi_systems"}
    fields.update(molecule["pi_systems"][0]["compounds"][0])
    return fields


class Picture:
    """One picture of a molecule, as SVG text (``svg``); a notebook shows it,
    and keeps it in an exported page, as an image."""

    def __init__(self, name, svg):
        self.name = name
        self.svg = svg

    def __repr__(self):
        return f"<pimol.Picture {self.name}>"

    def __str__(self):
        return self.svg

    def _repr_svg_(self):
        return self.svg

    def _repr_html_(self):
        # An exported notebook's page drops the inside of an inline SVG: as an image it stays whole.
        encoded = base64.b64encode(self.svg.encode("utf-8")).decode("ascii")
        return f'<img alt="{html.escape(self.name)}" src="data:image/svg+xml;base64,{encoded}">'


class Molecule:
    """The results of pimol's calculation of one molecule.

    Every field of the molecule's JSON, and of its one compound, is an
    attribute of the same name: ``total_pi_energy`` (in |beta|, negative for
    a bound system), ``multiplicity`` (unpaired electrons + 1), ``orbitals``
    (each with its ``energy``, ``occupation`` and ``coefficients``, lowest
    first), ``atoms`` (``element``, ``type``, ``electrons``, ``h``,
    ``density``, ``net_charge``, ``free_valence``, ``spin_density``) and
    ``bonds`` (``atoms``, ``k``, ``order``), and with ``indices=True`` or
    ``aromaticity=True`` their values. ``json`` is the whole document that
    ``pimol calc --json`` writes. Atom r of the lists is pi atom r + 1.
    """

    def __init__(self, calculation):
        self._calculation = calculation
        self._fields = None
        self._json = None
        self._pictures = None
        self._page = None

    def _all_fields(self):
        if self._fields is None:
            self._fields = _fields_of(self._calculation.fields())
        return self._fields

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)
        fields = self._all_fields()
        if name in fields:
            return fields[name]
        raise AttributeError(f"a Molecule has no field {name!r} (its fields: {', '.join(fields)})")

    def __dir__(self):
        return sorted(set(super().__dir__()) | set(self._all_fields()))

    def __repr__(self):
        fields = self._all_fields()
        return (f"<pimol.Molecule {fields.get('name') or ''}: {len(fields['atoms'])} pi atoms, "
                f"total pi energy {fields['total_pi_energy']:.4f} |beta| (x of alpha + x |beta|), "
                f"multiplicity {fields['multiplicity']}>")

    @property
    def json(self):
        """The document ``pimol calc --json`` writes for the molecule, as JSON's dicts and lists."""
        if self._json is None:
            self._json = json.loads(self._calculation.document())
        return self._json

    def energies(self):
        """The orbital energies x_i, lowest first (as numpy.linalg.eigh gives eigenvalues)."""
        return numpy.array([orbital["energy"] for orbital in self._all_fields()["orbitals"]])

    def coefficients(self):
        """The orbital coefficients c_ri, one row an atom and one column an
        orbital (as numpy.linalg.eigh gives eigenvectors): column i is the
        i-th orbital, lowest first."""
        return self._orbital_rows().T

    def _orbital_rows(self):
        """The coefficients with one row an orbital."""
        return numpy.array([orbital["coefficients"] for orbital in self._all_fields()["orbitals"]])

    def bond_orders(self):
        """The charge-and-bond-order matrix p_rs = sum_i n_i c_ri c_si, with
        n_i the occupation of orbital i: the bond orders off the diagonal (of
        every pair of atoms, bonded or not) and the pi-electron densities q_r
        on it."""
        occupations = numpy.array([orbital["occupation"] for orbital in self._all_fields()["orbitals"]])
        rows = self._orbital_rows()
        return (rows.T * occupations) @ rows

    def _draw(self):
        """Draws the page and every picture, once."""
        if self._pictures is None:
            pictures, self._page = self._calculation.draw()
            self._pictures = {name: Picture(name, svg) for name, svg in pictures}

    def pictures(self):
        """Every picture, by name: ``"structure"`` (the pi atoms numbered),
        ``"levels"`` (the energy-level diagram), ``"diagram"`` (the molecular
        diagram), ``"currents"`` (with the aromaticity) and ``"orbital-01"``
        on (each orbital on the molecule), as the files of ``--svg DIR`` end."""
        self._draw()
        return dict(self._pictures)

    def svg(self, name):
        """One picture's SVG text, by its name (see pictures())."""
        self._draw()
        picture = self._pictures.get(name)
        if picture is None:
            raise UsageError(f"no picture {name!r}; this molecule has {', '.join(self._pictures)}")
        return picture.svg

    def html(self):
        """The molecule's whole page: structure, level diagram, orbitals and
        tables, as one self-contained HTML document."""
        self._draw()
        return self._page

    def _repr_html_(self):
        return f'<iframe style="{FRAME_STYLE}" srcdoc="{html.escape(self.html(), quote=True)}"></iframe>'
