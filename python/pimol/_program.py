"""Finding the pimol program and running one command of it.

The program is looked for in this order: the file the PIMOL environment
variable names; the program installed beside this package (the Debian
package and ``cmake --install`` write the way from the package to it into
``_installed.py``, which a copy of the sources lacks); the first ``pimol``
on PATH.

The program's exit status says how a command went: 0 done, 1 a refusal
(the reason on standard error), 2 a usage error; any other status, or a
signal, is a failure. Each becomes one of the package's exceptions here,
and nowhere else.
"""

import json
import os
import shutil
import signal
import subprocess

from ._errors import ProgramError, Refused, UsageError

ENVIRONMENT_VARIABLE = "PIMOL"
PROGRAM_NAME = "pimol"
EXIT_DONE = 0
EXIT_REFUSED = 1
EXIT_USAGE = 2
MESSAGE_PREFIX = "pimol: "
STANDARD_INPUT = "-"  # the file name that stands for the program's standard input
USAGE_LINE_PREFIX = "usage: "


def _is_executable(path):
    return os.path.isfile(path) and os.access(path, os.X_OK)


def _installed_beside():
    try:
        from . import _installed
    except ImportError:
        return None
    path = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), _installed.PROGRAM_FROM_PACKAGE))
    return path if _is_executable(path) else None


def program_path():
    """The path of the pimol program that this package runs.

    Raises ProgramError when there is none, or when PIMOL names a file that
    is not an executable program (it is not passed over for another one).
    """
    named = os.environ.get(ENVIRONMENT_VARIABLE)
    if named:
        if not _is_executable(named):
            raise ProgramError(f"{ENVIRONMENT_VARIABLE} names {named}, which is not an executable program")
        return named
    found = _installed_beside() or shutil.which(PROGRAM_NAME)
    if not found:
        raise ProgramError(f"the {PROGRAM_NAME} program was not found: install it, put it on PATH "
                           f"or set {ENVIRONMENT_VARIABLE} to its path")
    return found


def start(arguments, **popen_options):
    """Starts the program with `arguments`; a Popen, or ProgramError."""
    program = program_path()
    try:
        return subprocess.Popen([program, *arguments], **popen_options)
    except OSError as error:
        raise ProgramError(f"{program} cannot be started: {error.strerror}") from error


def program_message(error_output, molecule_argument=None):
    """What the program wrote on standard error, each line less the program's
    prefix and the molecule's name, without the usage hint meant for a shell."""
    text = error_output.decode("utf-8", "replace") if isinstance(error_output, bytes) else error_output
    lines = []
    for line in text.splitlines():
        line = line.removeprefix(MESSAGE_PREFIX)
        if molecule_argument is not None:
            line = line.removeprefix(f"{molecule_argument}: ")
        if line.strip() and not line.startswith(USAGE_LINE_PREFIX):
            lines.append(line)
    return "\n".join(lines)


def raise_for_status(status, error_output, *, molecule_argument=None, molecule=None):
    """Raises the exception that the exit `status` stands for; nothing for 0."""
    if status == EXIT_DONE:
        return
    message = program_message(error_output, molecule_argument)
    if status == EXIT_REFUSED:
        raise Refused(message, molecule)
    if status == EXIT_USAGE:
        raise UsageError(message)
    if status < 0:
        ending = f"was ended by signal {signal.Signals(-status).name}"
    else:
        ending = f"ended with exit status {status}"
    raise ProgramError(f"{PROGRAM_NAME} {ending}" + (f": {message}" if message else ""), status)


def run(arguments, *, input_bytes=None, cwd=None, molecule_argument=None, molecule=None):
    """Runs the program to its end; its standard output and error as bytes.

    `molecule_argument` is the argument that the program names the molecule
    by in a refusal, and `molecule` what the caller gave for it."""
    process = start(arguments, stdin=subprocess.PIPE if input_bytes is not None else subprocess.DEVNULL,
                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=cwd)
    output, error_output = process.communicate(input_bytes)
    raise_for_status(process.returncode, error_output, molecule_argument=molecule_argument, molecule=molecule)
    return output, error_output


# The format of the documents this package reads (docs/results.schema.json);
# the program states its own in every document's "format".
RESULTS_FORMAT = 2


def parsed_json(output, command):
    """The JSON document that the program's `command` wrote; ProgramError
    when it wrote none that can be read, or one of another format."""
    try:
        document = json.loads(output)
    except ValueError as error:
        raise ProgramError(f"pimol {command} wrote no JSON that can be read: {error}") from error
    written = document.get("format") if isinstance(document, dict) else None
    if written != RESULTS_FORMAT:
        raise ProgramError(f"pimol {command} wrote JSON of format {written}; this package reads format "
                           f"{RESULTS_FORMAT}: install the package and the program of one release")
    return document
