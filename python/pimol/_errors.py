"""The exceptions the package raises: one for each way a request can fail.

Every message is the program's own, less its "pimol: " prefix, so that
Python shows what the command line would have said.
"""


class PimolError(Exception):
    """Something the pimol program could not do; the base of the three below."""


class Refused(PimolError):
    """A molecule (or a transcript) the program refused to compute.

    ``reason`` says why, in the program's words; ``molecule`` is what was
    given for it (a SMILES string, a file name, or None for an RDKit Mol).
    """

    def __init__(self, reason, molecule=None):
        super().__init__(reason)
        self.reason = reason
        self.molecule = molecule


class UsageError(PimolError, ValueError):
    """A bad argument: of the Python call, or one the program rejects."""


class ProgramError(PimolError):
    """The program is missing, cannot be started, or failed.

    ``message`` is what it wrote on standard error (or why it could not be
    run); ``status`` its exit status, negative for the signal that ended it,
    or None when it never ran.
    """

    def __init__(self, message, status=None):
        super().__init__(message)
        self.message = message
        self.status = status


class PimolWarning(UserWarning):
    """What the program warned of on a run that succeeded (a partly filled
    degenerate level, a heteroatom pair the table does not list)."""
