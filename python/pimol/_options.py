"""The keyword arguments of calc and screen, checked and turned into what the
engine takes: a parameter choice as the command line's --parameters names
it, and the other options' values."""

import os

from ._errors import UsageError


def parameters_choice(parameters):
    """A set's name or a table's path, or a list of them (the first that has a
    type gives it), as one comma list; "" for the first shipped set."""
    if parameters is None:
        return ""
    if isinstance(parameters, (str, os.PathLike)):
        return os.fspath(parameters)
    if isinstance(parameters, (list, tuple)) and parameters and all(
            isinstance(entry, (str, os.PathLike)) for entry in parameters):
        return ",".join(os.fspath(entry) for entry in parameters)
    raise UsageError(f"parameters is a set's name, a table's path or a list of them, not {parameters!r}")


def flag(value, name):
    if not isinstance(value, bool):
        raise UsageError(f"{name} is True or False, not {value!r}")
    return value


def jobs_count(jobs, most):
    """How many molecules are computed at once, 1 to `most` (None: one a core, 0 to the engine)."""
    if jobs is None:
        return 0
    if isinstance(jobs, bool) or not isinstance(jobs, int) or not 1 <= jobs <= most:
        raise UsageError(f"jobs is a whole number from 1 to {most}, not {jobs!r}")
    return jobs


def shard_text(shard):
    """The K-th of N parts of the file, given as "K/N" or (K, N): "K/N", or None for the whole."""
    if shard is None:
        return None
    if isinstance(shard, str):
        return shard
    if (isinstance(shard, tuple) and len(shard) == 2
            and all(isinstance(part, int) and not isinstance(part, bool) for part in shard)):
        return f"{shard[0]}/{shard[1]}"
    raise UsageError(f"shard is \"K/N\" or a pair (K, N) of whole numbers, not {shard!r}")
