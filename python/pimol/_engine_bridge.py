"""The compiled extension pimol._engine, and what passes between it and the
package: a molecule as the extension takes it, and its refusals as the
package's exceptions.

A molecule is a SMILES string, the path of a MOL or SDF file (a str or an
os.PathLike; a name ending in .mol, .mdl, .sdf or .sd is a file, as on the
command line), or an RDKit Mol. A Mol is handed over whole, by RDKit's
binary pickle with every property (so its _Name, its atom order, in which
the pi atoms are numbered, and its coordinates are kept), when the Python
RDKit is the version pimol's engine was built with (Debian's python3-rdkit
and librdkit-dev are); otherwise, after a PimolWarning saying so, as its MOL
block, which any version reads alike.
"""

import os
import warnings

from ._errors import PimolWarning, Refused, UsageError

try:
    from . import _engine
except ImportError as error:  # a copy of the sources, not a built or installed package
    raise ImportError("pimol's compiled extension pimol._engine is missing: build it with CMake (it is laid out "
                      "in <build>/python) or install the package with pip install --no-build-isolation ./python"
                      ) from error

MOLECULE_KINDS = "a SMILES string, the path of a MOL or SDF file, or an RDKit Mol"
LINE_BREAKS = ("\n", "\r")
_told_of_versions = False


def is_rdkit_mol(value):
    return type(value).__module__.startswith("rdkit") and hasattr(value, "GetNumAtoms")


def _versions_match():
    """Whether the Python RDKit is pimol's; says so once when it is not."""
    global _told_of_versions
    import rdkit

    if rdkit.__version__ == _engine.rdkit_version:
        return True
    if not _told_of_versions:
        _told_of_versions = True
        warnings.warn(f"the Python RDKit is version {rdkit.__version__}, pimol's engine was built with "
                      f"{_engine.rdkit_version}: RDKit Mols are handed over as MOL blocks", PimolWarning, stacklevel=4)
    return False


def mol_input(mol):
    """An RDKit Mol as the extension takes it: (kind, bytes)."""
    from rdkit import Chem

    if _versions_match():
        return "pickle", mol.ToBinary(Chem.PropertyPickleOptions.AllProps)
    return "molblock", Chem.MolToMolBlock(mol).encode("utf-8")


def checked_text(text, what):
    """`text` as one line of molecule; UsageError for what no molecule can be."""
    if not text.strip():
        raise UsageError(f"{what} is empty")
    if any(brk in text for brk in LINE_BREAKS):
        raise UsageError(f"{what} holds a line break: {text!r}")
    return text


def molecule_input(molecule):
    """What the caller gave for one molecule as the extension takes it: (kind, bytes)."""
    if isinstance(molecule, (str, os.PathLike)):
        text = checked_text(os.fspath(molecule), "the molecule")
        return "argument", os.fsencode(text)
    if is_rdkit_mol(molecule):
        return mol_input(molecule)
    raise UsageError(f"a molecule is {MOLECULE_KINDS}, not {type(molecule).__name__}")


def refused(error, given=None):
    """The extension's refusal as a Refused, `given` what the caller gave for the molecule."""
    return Refused(str(error), given)
