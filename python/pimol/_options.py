"""The keyword arguments of calc and screen, as the program's options.

Only their Python types are checked here; their values (a parameter set's
name, a shard's numbers) are the program's to judge, and one it rejects
comes back as a UsageError with its message.
"""

import os

from ._errors import UsageError


def _set_or_table(entry):
    """A set's name as it is; a table's path made absolute, since a Mol's
    run takes place in a folder of its own."""
    entry = os.fspath(entry)
    return os.path.abspath(entry) if os.path.isfile(entry) else entry


def parameters_option(parameters):
    """--parameters: a set's name or a table's path, or a list of them (the
    first that has a type gives it)."""
    if parameters is None:
        return []
    if isinstance(parameters, (str, os.PathLike)):
        return ["--parameters", _set_or_table(parameters)]
    if isinstance(parameters, (list, tuple)) and parameters and all(
            isinstance(entry, (str, os.PathLike)) for entry in parameters):
        return ["--parameters", ",".join(_set_or_table(entry) for entry in parameters)]
    raise UsageError(f"parameters is a set's name, a table's path or a list of them, not {parameters!r}")


def indices_option(indices):
    if not isinstance(indices, bool):
        raise UsageError(f"indices is True or False, not {indices!r}")
    return ["--indices"] if indices else []


def aromaticity_option(aromaticity):
    if not isinstance(aromaticity, bool):
        raise UsageError(f"aromaticity is True or False, not {aromaticity!r}")
    return ["--aromaticity"] if aromaticity else []


def jobs_option(jobs):
    """--jobs: how many molecules are computed at once (None: one a core)."""
    if jobs is None:
        return []
    if isinstance(jobs, bool) or not isinstance(jobs, int):
        raise UsageError(f"jobs is a whole number, not {jobs!r}")
    return ["--jobs", str(jobs)]


def shard_option(shard):
    """--shard K/N: the K-th of N parts of the file, given as "K/N" or (K, N)."""
    if shard is None:
        return []
    if isinstance(shard, str):
        return ["--shard", shard]
    if (isinstance(shard, tuple) and len(shard) == 2
            and all(isinstance(part, int) and not isinstance(part, bool) for part in shard)):
        return ["--shard", f"{shard[0]}/{shard[1]}"]
    raise UsageError(f"shard is \"K/N\" or a pair (K, N) of whole numbers, not {shard!r}")
