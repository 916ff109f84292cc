"""pimol.screen: the command line's records, one a molecule and in order,
computed in-process from a file or from an iterable fed as it is drawn;
memory bounded on an endless iterable, the engine stopped when the loop is
left or Ctrl-C comes, a table from to_frame(), and every failure an
exception with its message."""

import itertools
import json
import os
import random
import signal
import threading
import time
import tracemalloc

import pytest

import pimol
from conftest import SOURCE_TREE, run_pimol
from pimol._screening import _Feeder

MOLECULES_FILE = SOURCE_TREE / "examples" / "molecules" / "molecules.smi"
FAMILY = ["c1ccccc1", "C=CC=C", "c1ccncc1", "C=CC=O", "c1ccc2ccccc2c1", "c1cc[nH]c1", "Clc1ccccc1", "C=CC=CC=C"]
# With jobs=2 the engine holds 2 batches of 99 a job fed and not yet taken, 3
# batches a job out, one molecule read ahead, one batch of records waiting
# for the loop, and the loop takes one batch's records at a time; the feeder
# holds the item it draws. The iterable may run ahead of the records by that
# much and no more.
NAME_PADDING = "x" * 200
MOST_AHEAD = (2 * 2 + 3 * 2 + 1 + 1) * 99 + 1 + 1


def named_molecules(count=None):
    """FAMILY over and over, the i-th named molecule-i plus the padding."""
    places = itertools.count(1) if count is None else range(1, count + 1)
    for place in places:
        yield f"{FAMILY[(place - 1) % len(FAMILY)]} molecule-{place}-{NAME_PADDING}"


def threads_of_this_process():
    """Every thread of the process, Python's and the engine's alike."""
    return len(os.listdir("/proc/self/task"))


def screen_threads():
    return [thread for thread in threading.enumerate() if thread.name.startswith("pimol screen")]


def test_a_files_records_are_the_command_lines():
    status, output, _ = run_pimol("screen", str(MOLECULES_FILE))
    assert status == 0
    expected = [json.loads(line) for line in output.splitlines()]
    assert list(pimol.screen(MOLECULES_FILE, jobs=2)) == expected
    assert list(pimol.screen(MOLECULES_FILE.read_text().splitlines())) == [
        {**record, "line": place} for place, record in enumerate(expected, 1)]


def test_an_iterables_molecules_come_back_in_order_with_refusals_and_rdkit_mols():
    from rdkit import Chem

    ethylene = Chem.MolFromSmiles("C=C")
    ethylene.SetProp("_Name", "ethylene  from\nRDKit")
    records = list(pimol.screen(["c1ccccc1 benzene", "C=C[CH2]", ethylene, "CC"]))
    assert [record["number"] for record in records] == [1, 2, 3, 4]
    assert [record["name"] for record in records] == ["benzene", None, "ethylene from RDKit", None]
    assert records[0]["total_pi_energy"] == -8.0  # 2 (2 + 1 + 1): x = -2, -1, -1 filled twice
    assert records[2]["smiles"] == "C=C" and records[2]["total_pi_energy"] == -2.0
    assert "refused" not in records[0] and "refused" in records[3]


def test_ten_thousand_from_a_generator_in_bounded_memory():
    drawn = 0

    def counted():
        nonlocal drawn
        for smiles in named_molecules(10_000):
            drawn += 1
            yield smiles

    tracemalloc.start()
    taken = 0
    most_ahead = 0
    for record in pimol.screen(counted(), jobs=2):
        taken += 1
        assert record["name"] == f"molecule-{taken}-{NAME_PADDING}"
        most_ahead = max(most_ahead, drawn - taken)
    peak = tracemalloc.get_traced_memory()[1]
    tracemalloc.stop()
    assert taken == 10_000
    assert most_ahead <= MOST_AHEAD
    # the 10,000 records alone are 2.5 MB as text; none of them is kept
    assert peak < 1_000_000


def test_leaving_an_endless_screen_stops_the_engine_and_the_feeding():
    threads_before = threads_of_this_process()
    drawn = 0

    def endless():
        nonlocal drawn
        for smiles in named_molecules():
            drawn += 1
            yield smiles

    for taken, record in enumerate(pimol.screen(endless(), jobs=2), 1):
        if taken == 3000:
            break
    assert drawn - taken <= MOST_AHEAD
    assert not screen_threads()
    assert threads_of_this_process() <= threads_before
    drawn_when_stopped = drawn
    time.sleep(0.2)
    assert drawn == drawn_when_stopped


def test_leaving_a_screen_that_waits_for_a_slow_iterable_stops_it_at_once():
    more = threading.Event()

    def slow():
        yield from ["C=C", "C=CC=C"]
        more.wait()  # a source with nothing more for now
        yield "c1ccccc1"

    started = time.monotonic()
    for record in pimol.screen(slow()):
        if record["smiles"] == "C=CC=C":
            break
    assert time.monotonic() - started < 5
    more.set()


def test_a_stopped_feeder_draws_no_item_after_the_one_it_was_waiting_for():
    """The feeder stopped while the iterable is producing its third item takes
    that one and no more, though the stream would take them all."""
    drawing_third = threading.Event()
    third_may_come = threading.Event()
    drawn = 0

    def molecules():
        nonlocal drawn
        for place in range(1, 11):
            drawn += 1
            if place == 3:
                drawing_third.set()
                third_may_come.wait()
            yield "C=C"

    fed = []
    ended = threading.Event()
    feeder = _Feeder(molecules(), lambda *entry: fed.append(entry) or True, ended.set)
    assert drawing_third.wait(10)
    feeder.stop()  # returns at once: the item being drawn is still to come
    third_may_come.set()
    feeder.join()
    assert drawn == 3
    assert fed == [("smiles", b"C=C", "")] * 2 and ended.is_set()
    assert feeder.error is None


def many_benzenes_file(tmp_path, count=20_000):
    path = tmp_path / "benzenes.smi"
    path.write_text("".join(f"c1ccccc1 benzene-{place}-{NAME_PADDING}\n" for place in range(1, count + 1)))
    return path


def test_leaving_a_screen_whose_records_wait_untaken_stops_it_at_once(tmp_path):
    threads_before = threads_of_this_process()
    started = None
    for record in pimol.screen(many_benzenes_file(tmp_path), jobs=2):
        time.sleep(0.5)  # the engine fills its room for records and waits on it
        started = time.monotonic()
        break
    assert time.monotonic() - started < 2
    assert threads_of_this_process() <= threads_before


def test_ctrl_c_stops_a_screen_with_a_keyboard_interrupt(tmp_path):
    """SIGINT while the loop waits for records raises KeyboardInterrupt there, as
    Python's own waits do, and the engine's threads end."""
    threads_before = threads_of_this_process()
    taken = 0
    with pytest.raises(KeyboardInterrupt):
        for record in pimol.screen(named_molecules(), jobs=2):
            taken += 1
            if taken == 100:
                threading.Timer(0.2, os.kill, (os.getpid(), signal.SIGINT)).start()
                time.sleep(0.1)
    assert taken >= 100
    assert not screen_threads()
    assert threads_of_this_process() <= threads_before


def test_to_frame_is_a_table_of_one_row_a_molecule():
    frame = pimol.screen(["c1ccccc1 benzene", "C=CC=C butadiene", "CC ethane"]).to_frame()
    assert list(frame.index) == [1, 2, 3] and frame.index.name == "number"
    assert list(frame["name"]) == ["benzene", "butadiene", "ethane"]
    assert frame.loc[1, "total_pi_energy"] == -8.0
    assert frame.loc[3, "refused"] == "no pi system (no double, triple or aromatic bond)"
    assert frame["total_pi_energy"].isna().tolist() == [False, False, True]


def shuffled_patch(rows=12, columns=12, seed=1):
    """A MOL block of a patch of fused hexagons, rows of carbons joined to the next row at
    every other column, its atoms and bonds in a random order: RDKit's Kekule search, whose
    backtracking is bounded, gives up on it."""
    chooser = random.Random(seed)
    atoms = [(i, j) for i in range(rows) for j in range(columns)]
    chooser.shuffle(atoms)
    number = {atom: place for place, atom in enumerate(atoms, 1)}
    bonds = [((i, j), (i, j + 1), 2 if j % 2 == 0 else 1) for i in range(rows) for j in range(columns - 1)]
    bonds += [((i, j), (i + 1, j), 1) for i in range(rows - 1) for j in range(columns) if (i + j) % 2 == 0]
    chooser.shuffle(bonds)
    lines = ["patch", "", "", f"{len(atoms):3d}{len(bonds):3d}  0  0  0  0  0  0  0  0999 V2000"]
    lines += [f"{1.2 * j:10.4f}{-1.4 * i:10.4f}{0:10.4f} C   0  0" for i, j in atoms]
    lines += [f"{number[a]:3d}{number[b]:3d}{order:3d}  0" for a, b, order in bonds]
    return "\n".join(lines + ["M  END", ""])


def test_a_molecule_that_cannot_be_computed_is_one_record_among_the_others(tmp_path):
    pyridine = (SOURCE_TREE / "tests" / "pimol" / "molecules" / "pyridine.mol").read_text() + "$$$$\n"
    library = tmp_path / "library.sdf"
    library.write_text(pyridine * 99 + shuffled_patch() + "$$$$\n")
    records = list(pimol.screen(library, indices=True))
    assert [record["number"] for record in records] == list(range(1, 101))
    assert all("refused" not in record for record in records[:99])
    assert "refused" in records[99] or "delocalization_energy" in records[99]


def test_a_bad_item_or_a_failing_iterable_comes_after_the_records_before_it():
    def failing():
        yield "C=C"
        yield "C=CC=C"
        raise RuntimeError("the source broke")

    records = []
    with pytest.raises(RuntimeError, match="^the source broke$"):
        for record in pimol.screen(failing()):
            records.append(record["smiles"])
    assert records == ["C=C", "C=CC=C"]

    cases = [("", "molecule 2 of the screen is empty"),
             ("C=C\nC=C", "molecule 2 of the screen holds a line break: 'C=C\\nC=C'"),
             ("#C", "molecule 2 of the screen starts with '#', which a SMILES file skips: '#C'"),
             (42, "molecule 2 of the screen is int; each is a SMILES string or an RDKit Mol")]
    for item, message in cases:
        records = []
        with pytest.raises(pimol.UsageError) as caught:
            for record in pimol.screen(["C=C", item, "C=C"]):
                records.append(record)
        assert str(caught.value) == message
        assert len(records) == 1


@pytest.mark.parametrize("call, message", [
    (lambda: pimol.screen(42), "a screen's source is a path or an iterable of molecules, not int"),
    (lambda: pimol.screen(["C=C"], jobs="2"), "jobs is a whole number from 1 to 1024, not '2'"),
    (lambda: pimol.screen(["C=C"], jobs=0), "jobs is a whole number from 1 to 1024, not 0"),
    (lambda: pimol.screen(["C=C"], shard=(1, 3)), "shard cuts a file; an iterable's molecules are screened whole"),
    (lambda: pimol.screen("/nonexistent/molecules.smi"), "cannot read /nonexistent/molecules.smi: No such file or directory"),
    (lambda: pimol.screen(["C=C"], shard=(1, "3")), "shard is \"K/N\" or a pair (K, N) of whole numbers, not (1, '3')"),
    (lambda: pimol.screen(["C=C"], parameters=[]), "parameters is a set's name, a table's path or a list of them, not []"),
    (lambda: pimol.screen(["C=C"], indices="yes"), "indices is True or False, not 'yes'"),
    (lambda: pimol.screen(["C=C"], aromaticity=1), "aromaticity is True or False, not 1"),
])
def test_bad_arguments_are_usage_errors_before_anything_is_computed(call, message):
    with pytest.raises(pimol.UsageError) as caught:
        call()
    assert str(caught.value) == message


def test_shards_put_together_are_the_whole_screen():
    whole = list(pimol.screen(MOLECULES_FILE))
    assert [record for part in range(1, 4) for record in pimol.screen(MOLECULES_FILE, shard=(part, 3))] == whole
    assert list(pimol.screen(MOLECULES_FILE, shard="2/3")) == list(pimol.screen(MOLECULES_FILE, shard=(2, 3)))


def test_indices_and_parameters_reach_the_program():
    benzene, = pimol.screen(["c1ccccc1"], indices=True, parameters="streitwieser")
    assert benzene["delocalization_energy"] == pytest.approx(2.0, abs=1e-4)  # 8 |beta| less 3 ethylenes' 6


def test_aromaticity_reaches_the_program():
    benzene, = pimol.screen(["c1ccccc1"], aromaticity=True)
    # Aihara's TRE of benzene, and its own susceptibility, the unit.
    assert benzene["topological_resonance_energy"] == pytest.approx(0.2726, abs=1e-4)
    assert benzene["susceptibility"] == pytest.approx(1.0, abs=1e-4)
