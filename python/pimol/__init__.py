"""Simple Hueckel molecular-orbital calculations from Python and Jupyter.

The package computes in this process, with the engine, perception and
pictures of the ``pimol`` program compiled in (pimol._engine): numpy for
arrays, RDKit's molecules taken whole, pandas for a screen's table.

    import pimol
    pyridine = pimol.calc("c1ccncc1")
    pyridine.total_pi_energy    # -8.54928: E_pi = 6 alpha - 8.5493 |beta|
    for record in pimol.screen(["c1ccccc1", "C=CC=C"]):
        print(record["total_pi_energy"])

Energies are the x of E = alpha + x |beta| (beta < 0), in units of |beta|,
so a negative x is bonding, as every pimol command gives them.

pimol.read turns a saved pinet or piroot transcript into its results through
the ``pimol`` program: the one PIMOL names, else the one installed beside
this package, else the first ``pimol`` on PATH (see program_path()).
"""

from ._calculation import Molecule, Picture, calc
from ._errors import PimolError, PimolWarning, ProgramError, Refused, UsageError
from ._program import program_path
from ._screening import Screen, screen
from ._transcripts import read

__version__ = "1.0.0"
__all__ = ["calc", "screen", "read", "Molecule", "Picture", "Screen", "program_path",
           "PimolError", "Refused", "UsageError", "ProgramError", "PimolWarning"]

# The classes are named as they are imported, pimol.Refused and not
# pimol._errors.Refused, in tracebacks and reprs.
for _public in (Molecule, Picture, Screen, PimolError, Refused, UsageError, ProgramError, PimolWarning):
    _public.__module__ = __name__
del _public
