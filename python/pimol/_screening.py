"""pimol.screen: a whole library through one ``pimol screen`` process, one
record (a dict, the program's JSON line) a molecule, in order, as they come.

From a path, the program reads the file itself. From an iterable, a thread
writes one SMILES line an item into the program's standard input, and
blocks when the pipe is full, which it stays while the program has read
ahead as far as it does and the caller has not taken the records: so the
iterable is drawn only as fast as records are taken, and memory stays
bounded however long it is. Each line is flushed as it is written, so that
a slow iterable's molecules come back as soon as they are computed.

Leaving the loop early (break, an exception, or dropping the generator)
closes the records' pipe, stops the program as Ctrl-C does, waits for it
(at once, even when it was blocked writing into the full pipe), and stops
drawing the iterable.
"""

import collections
import itertools
import os
import signal
import subprocess
import threading

from . import _program
from ._errors import ProgramError, UsageError
from ._molecules import screen_line
from ._options import aromaticity_option, indices_option, jobs_option, parameters_option, shard_option

SCREEN_COMMAND = "screen"
# The program's error lines kept for a message: the last ones are the ones
# that say why it stopped, and a long screen's warnings must not pile up.
ERROR_LINES_KEPT = 40
# How long a stopped screen may take to end before it is killed, in seconds.
STOP_GRACE_SECONDS = 10
_END = object()  # the iterable's end


class _Feeder:
    """The thread that writes the iterable's molecules into the program."""

    def __init__(self, molecules, stream):
        self.error = None
        self._molecules = molecules
        self._stream = stream
        self._stopping = threading.Event()
        self._drawing = False  # waiting for the iterable's next item
        self._thread = threading.Thread(target=self._feed, name="pimol screen input", daemon=True)
        self._thread.start()

    def _next_item(self):
        self._drawing = True
        try:
            return next(self._molecules, _END)
        finally:
            self._drawing = False

    def _feed(self):
        try:
            for place in itertools.count(1):
                item = self._next_item()
                if item is _END or self._stopping.is_set():
                    break
                line = screen_line(item, place)
                try:
                    self._stream.write(line)
                    self._stream.flush()
                except OSError:
                    break  # the program ended, or was stopped, first: nobody reads on
        except BaseException as error:  # the iterable's own, or a bad item: the caller's to see
            self.error = error
        finally:
            try:
                self._stream.close()
            except OSError:
                pass

    def stop(self):
        """Draws no more items once the one being drawn, if any, has come;
        waits for the thread unless that item is still to come, so that the
        iterable is the caller's alone again."""
        self._stopping.set()
        if not self._drawing:
            self._thread.join(STOP_GRACE_SECONDS)

    def join(self):
        self._thread.join()


class _ErrorTail:
    """The thread that drains the program's standard error, keeping its end."""

    def __init__(self, stream):
        self.lines = collections.deque(maxlen=ERROR_LINES_KEPT)
        self._stream = stream
        self._thread = threading.Thread(target=self._drain, name="pimol screen errors", daemon=True)
        self._thread.start()

    def _drain(self):
        for line in self._stream:
            self.lines.append(line.decode("utf-8", "replace"))

    def text(self):
        self._thread.join(STOP_GRACE_SECONDS)
        return "".join(self.lines)


def _stop(process):
    """Stops a screen that is still running as Ctrl-C does; kills it if it
    does not end in time."""
    if process.poll() is not None:
        return
    process.send_signal(signal.SIGINT)
    try:
        process.wait(STOP_GRACE_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def _records(arguments, molecules):
    from_iterable = molecules is not None
    process = _program.start(arguments, stdin=subprocess.PIPE if from_iterable else subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    errors = _ErrorTail(process.stderr)
    feeder = _Feeder(molecules, process.stdin) if from_iterable else None
    try:
        cut_short = None
        for line in process.stdout:
            if not line.endswith(b"\n"):  # the program ended in the middle of a record: its status says why
                cut_short = line
                break
            yield _program.parsed_json(line, SCREEN_COMMAND)
        status = process.wait()
        if status != _program.EXIT_REFUSED:  # 1: some molecules were refused, each has its record
            _program.raise_for_status(status, errors.text())
        if cut_short is not None:
            raise ProgramError(f"pimol {SCREEN_COMMAND} wrote a record cut short: {cut_short[:80]!r}", status)
        if feeder:  # the program saw the end of its input, so the feeder is done
            feeder.join()
            if feeder.error is not None:
                raise feeder.error
    finally:
        # The records are closed first: a program blocked on a full pipe that nobody reads
        # any more then fails its write at once, rather than waiting out the grace.
        process.stdout.close()
        _stop(process)
        if feeder:
            feeder.stop()
        errors.text()
        process.stderr.close()


def screen(source, *, jobs=None, shard=None, parameters=None, indices=False, aromaticity=False):
    """Screens every molecule of `source` with ``pimol screen``; yields one
    record (a dict) a molecule, in order, as the program writes them.

    `source` is the path of a SMILES file or an SDF, or an iterable of SMILES
    strings (each one line of a SMILES file: the SMILES, optionally a blank
    and a name) and RDKit Mols. A refused molecule's record holds its reason
    under ``"refused"``, and the screen goes on. `jobs` is the number of
    molecules computed at once (None: one a core), `shard` the part of a
    file to screen, "K/N" or (K, N); `parameters` and `indices` as for calc;
    `aromaticity` adds the molecule's TRE, %TRE, MRE and susceptibility.
    Raises UsageError for a bad argument or a file that cannot be read, and
    ProgramError when the program fails.
    """
    options = (jobs_option(jobs) + shard_option(shard) + parameters_option(parameters)
               + indices_option(indices) + aromaticity_option(aromaticity))
    if isinstance(source, (str, os.PathLike)):
        return _records([SCREEN_COMMAND, os.fspath(source), *options], None)
    try:
        molecules = iter(source)
    except TypeError:
        raise UsageError(
            f"a screen's source is a path or an iterable of molecules, not {type(source).__name__}") from None
    return _records([SCREEN_COMMAND, _program.STANDARD_INPUT, *options], molecules)
