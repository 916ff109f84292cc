"""pimol.screen: a whole library computed in this process, on several
threads by the screen's own pool and batches, one record (a dict, the
command line's JSON line, the same bytes) a molecule, in order, as they
come.

From a path, the engine reads the file itself. From an iterable, a thread
draws it and hands each molecule to the engine, and waits while the engine
holds a batch of them not yet taken: the engine in turn holds at most its
window of batches, and one batch of records not yet taken by the loop. So
the iterable is drawn only as fast as records are taken, and memory stays
bounded however long it is; a slow iterable's molecules come back as soon as
they are computed.

Leaving the loop early (break, an exception, Ctrl-C, or dropping the screen)
stops the engine at once, but for the batches its threads are on, and stops
drawing the iterable.
"""

import collections
import itertools
import json
import os
import threading

from . import _engine_bridge
from ._engine_bridge import _engine
from ._errors import UsageError
from ._options import flag, jobs_count, parameters_choice, shard_text

SCREEN_KINDS = "a SMILES string or an RDKit Mol"
COMMENT_START = "#"
# How long a stopped feeder may take to hand back the iterable, in seconds:
# an item still being drawn is the iterable's to finish.
STOP_GRACE_SECONDS = 10
_END = object()  # the iterable's end


def screen_entry(item, place):
    """The `place`-th molecule of a screen as the engine takes it: (kind, bytes, name)."""
    if _engine_bridge.is_rdkit_mol(item):
        kind, data = _engine_bridge.mol_input(item)
        name = item.GetProp("_Name") if item.HasProp("_Name") else ""
        return kind, data, " ".join(name.split())
    if isinstance(item, str):
        line = _engine_bridge.checked_text(item, f"molecule {place} of the screen")
        if line.lstrip().startswith(COMMENT_START):
            raise UsageError(f"molecule {place} of the screen starts with '#', which a SMILES file skips: {line!r}")
        return "smiles", line.encode("utf-8"), ""
    raise UsageError(f"molecule {place} of the screen is {type(item).__name__}; each is {SCREEN_KINDS}")


class _Feeder:
    """The thread that draws the iterable and hands its molecules to `feed`
    (which waits while the engine has no room, and says False once stopped)."""

    def __init__(self, molecules, feed, end):
        self.error = None
        self._molecules = molecules
        self._feed = feed
        self._end = end
        self._stopping = threading.Event()
        self._drawing = False  # waiting for the iterable's next item
        self._thread = threading.Thread(target=self._run, name="pimol screen input", daemon=True)
        self._thread.start()

    def _next_item(self):
        self._drawing = True
        try:
            return next(self._molecules, _END)
        finally:
            self._drawing = False

    def _run(self):
        try:
            for place in itertools.count(1):
                item = self._next_item()
                if item is _END or self._stopping.is_set():
                    break
                if not self._feed(*screen_entry(item, place)):
                    break  # the screen was stopped: nobody takes on
        except BaseException as error:  # the iterable's own, or a bad item: the caller's to see
            self.error = error
        finally:
            self._end()

    def stop(self):
        """Draws no more items once the one being drawn, if any, has come;
        waits for the thread unless that item is still to come, so that the
        iterable is the caller's alone again."""
        self._stopping.set()
        if not self._drawing:
            self._thread.join(STOP_GRACE_SECONDS)

    def join(self):
        self._thread.join()


class Screen:
    """The records of a screen, one a molecule, in order: iterate over it (or
    take them all with to_frame()). close(), or leaving a ``with`` block,
    stops it; so does dropping it."""

    def __init__(self, run, molecules):
        self._run = run
        self._feeder = _Feeder(molecules, run.feed, run.end_input) if molecules is not None else None
        self._closed = False
        self._lines = collections.deque()  # taken from the engine, not yet yielded: one batch's at most

    def __iter__(self):
        return self

    def __next__(self):
        if self._lines:
            return json.loads(self._lines.popleft())
        if self._closed:
            raise StopIteration
        try:
            lines = self._run.take()
        except (_engine.Refused, RuntimeError) as error:  # the file could not be read on
            self.close()
            raise UsageError(str(error)) from None
        except BaseException:
            self.close()
            raise
        if lines is not None:
            self._lines.extend(lines)
            return json.loads(self._lines.popleft())
        feeder = self._feeder
        self.close()
        if feeder is not None and feeder.error is not None:
            raise feeder.error
        raise StopIteration

    def close(self):
        """Stops the engine and the drawing of the iterable; the records not taken are lost."""
        if self._closed:
            return
        self._closed = True
        self._run.stop()
        if self._feeder is not None:
            self._feeder.stop()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def __del__(self):
        self.close()

    def to_frame(self):
        """Every record not yet taken, as a pandas DataFrame with one row a
        molecule, indexed by its number, a column a member of the records
        (missing where a record has none: a refused molecule's energies, a
        computed one's "refused")."""
        import pandas

        records = list(self)
        frame = pandas.DataFrame.from_records(records) if records else pandas.DataFrame(columns=["number"])
        return frame.set_index("number")


def screen(source, *, jobs=None, shard=None, parameters=None, indices=False, aromaticity=False):
    """Screens every molecule of `source` with pimol's own engine on `jobs`
    threads (None: one a core) in this process; returns a Screen, which
    yields one record (a dict, as ``pimol screen`` writes it) a molecule, in
    order, and to_frame() gives a pandas DataFrame of them.

    `source` is the path of a SMILES file or an SDF, or an iterable of SMILES
    strings (each one line of a SMILES file: the SMILES, optionally a blank
    and a name) and RDKit Mols. A refused molecule's record holds its reason
    under ``"refused"``, and the screen goes on. `shard` is the part of a
    file to screen, "K/N" or (K, N); `parameters` and `indices` as for calc;
    `aromaticity` adds the molecule's TRE, %TRE, MRE and susceptibility.
    Raises UsageError for a bad argument or a file that cannot be read; an
    exception of the iterable, or a bad item, comes after the records of the
    molecules before it.
    """
    workers = jobs_count(jobs, _engine.MAX_SCREEN_JOBS)
    part = shard_text(shard)
    choice = parameters_choice(parameters)
    with_indices, with_aromaticity = flag(indices, "indices"), flag(aromaticity, "aromaticity")
    if isinstance(source, (str, os.PathLike)):
        path, molecules = os.fspath(source), None
    else:
        if part is not None:
            raise UsageError("shard cuts a file; an iterable's molecules are screened whole")
        try:
            path, molecules = None, iter(source)
        except TypeError:
            raise UsageError(
                f"a screen's source is a path or an iterable of molecules, not {type(source).__name__}") from None
    try:
        run = _engine.ScreenRun(path, part, workers, choice, with_indices, with_aromaticity)
    except _engine.Refused as error:
        raise UsageError(str(error)) from None
    return Screen(run, molecules)
