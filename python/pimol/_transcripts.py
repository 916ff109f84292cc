"""pimol.read: a saved pinet or piroot transcript, as ``pimol read`` gives it."""

import os

from . import _program
from ._errors import Refused
from ._program import STANDARD_INPUT

READ_COMMAND = "read"


def _is_text(transcript):
    """A transcript's text has line ends; a path has none."""
    return isinstance(transcript, bytes) or (isinstance(transcript, str) and "\n" in transcript)


def read(path_or_text):
    """Reads a transcript that pinet or piroot wrote: the path of a saved one
    (a str or os.PathLike), or its text (a str or bytes, control bytes and
    all). Returns the document ``pimol read`` writes, as a dict (format 2,
    docs/results.schema.json): for pinet every molecule's pi system and its
    compounds, each with its orbitals, total pi-electron energy and atoms
    (density, net charge, pinet's own 1 - q as pinet_charge, free valence)
    and bonds (k, order).

    Raises Refused for a file that cannot be read, or a transcript that is
    cut short or is not one of these programs' (the reason names the first
    line that does not fit).
    """
    if _is_text(path_or_text):
        text = path_or_text.encode("utf-8") if isinstance(path_or_text, str) else path_or_text
        try:
            output, _ = _program.run([READ_COMMAND, STANDARD_INPUT], input_bytes=text)
        except Refused as refusal:  # the program names standard input "-"
            raise Refused(refusal.reason.replace(f"{STANDARD_INPUT} is", "the text is", 1)) from None
    else:
        output, _ = _program.run([READ_COMMAND, os.fspath(path_or_text)])
    return _program.parsed_json(output, READ_COMMAND)
