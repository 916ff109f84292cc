"""What the caller gives for a molecule, turned into what the program reads.

A molecule is a SMILES string, the path of a MOL or SDF file (a str or an
os.PathLike; the program tells the two apart by the file's extension), or an
RDKit Mol. A Mol goes to the program as a MOL block, in a file of its own,
so that its atom order (the pi atoms are numbered in it) and its
coordinates are kept; RDKit is imported only for it.

For a screen, each molecule is one line of a SMILES file: the SMILES,
optionally a blank and a name. A Mol is written as a SMILES of RDKit's
(not canonicalised, with its _Name as the name), which the record repeats.
"""

import os

from ._errors import UsageError

MOL_FILE_NAME = "molecule.mol"
MOLECULE_KINDS = "a SMILES string, the path of a MOL or SDF file, or an RDKit Mol"
SCREEN_KINDS = "a SMILES string or an RDKit Mol"
LINE_BREAKS = ("\n", "\r")
COMMENT_START = "#"


def is_rdkit_mol(value):
    return type(value).__module__.startswith("rdkit") and hasattr(value, "GetNumAtoms")


def mol_block(mol):
    from rdkit import Chem

    return Chem.MolToMolBlock(mol)


def checked_text(text, what):
    """`text` as the program's argument; UsageError for what no molecule can be."""
    if not text.strip():
        raise UsageError(f"{what} is empty")
    if any(brk in text for brk in LINE_BREAKS):
        raise UsageError(f"{what} holds a line break: {text!r}")
    return text


def checked_argument(text):
    """`text` as the program's MOLECULE argument."""
    if checked_text(text, "the molecule").startswith("-"):
        raise UsageError(f"the molecule starts with '-', as an option does: {text!r}")
    return text


class MoleculeSource:
    """One molecule as the program is to be given it, again for every run.

    ``argument`` is the command-line argument; ``mol_block`` the MOL block to
    write into the run's folder first (then ``argument`` is its file name),
    or None."""

    def __init__(self, molecule):
        if is_rdkit_mol(molecule):
            self.mol_block = mol_block(molecule)
            self.argument = MOL_FILE_NAME
            self.given = None
        elif isinstance(molecule, (str, os.PathLike)):
            self.mol_block = None
            self.argument = checked_argument(os.fspath(molecule))
            self.given = molecule
        else:
            raise UsageError(f"a molecule is {MOLECULE_KINDS}, not {type(molecule).__name__}")

    def place(self, folder):
        """Writes the MOL block, if any, into `folder`; the folder the
        program is to run in (None: the caller's), so that it finds the file."""
        if self.mol_block is None:
            return None
        with open(os.path.join(folder, self.argument), "w", encoding="utf-8") as file:
            file.write(self.mol_block)
        return folder


def screen_line(item, place):
    """The SMILES-file line for the `place`-th molecule of a screen, as bytes."""
    if is_rdkit_mol(item):
        from rdkit import Chem

        smiles = Chem.MolToSmiles(item, canonical=False)
        name = item.GetProp("_Name") if item.HasProp("_Name") else ""
        line = f"{smiles} {' '.join(name.split())}".rstrip()
    elif isinstance(item, str):
        line = checked_text(item, f"molecule {place} of the screen")
        if line.startswith(COMMENT_START):
            raise UsageError(f"molecule {place} of the screen starts with '#', which a SMILES file skips: {line!r}")
    else:
        raise UsageError(f"molecule {place} of the screen is {type(item).__name__}; each is {SCREEN_KINDS}")
    return (line + "\n").encode("utf-8")
