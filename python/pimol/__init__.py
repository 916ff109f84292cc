"""Simple Hueckel molecular-orbital calculations from Python and Jupyter.

The package drives the installed ``pimol`` program through its JSON
interfaces and needs nothing but the standard library; numpy and RDKit are
used only where the caller hands them over (an RDKit Mol, or arrays back).

    import pimol
    pyridine = pimol.calc("c1ccncc1")
    pyridine.total_pi_energy    # -8.5493: E_pi = 6 alpha - 8.5493 |beta|
    for record in pimol.screen(["c1ccccc1", "C=CC=C"]):
        print(record["total_pi_energy"])

Energies are the x of E = alpha + x |beta| (beta < 0), in units of |beta|,
so a negative x is bonding, as every pimol command gives them.

The program is the one PIMOL names, else the one installed beside this
package, else the first ``pimol`` on PATH: see program_path().
"""

from ._calculation import Molecule, calc
from ._errors import PimolError, PimolWarning, ProgramError, Refused, UsageError
from ._program import program_path
from ._screening import screen
from ._transcripts import read

__version__ = "1.0.0"
__all__ = ["calc", "screen", "read", "Molecule", "program_path",
           "PimolError", "Refused", "UsageError", "ProgramError", "PimolWarning"]

# The classes are named as they are imported, pimol.Refused and not
# pimol._errors.Refused, in tracebacks and reprs.
for _public in (Molecule, PimolError, Refused, UsageError, ProgramError, PimolWarning):
    _public.__module__ = __name__
del _public
