#!/usr/bin/env python3
# Regenerates the expected transcripts from the independent reference model.
#
# 1. Every example dialogue examples/<program>-<name>.txt is copied to
#    tests/transcripts/cases/<program>/<name>.in, so the examples a user
#    pipes in are checked like any other case.
# 2. For every tests/transcripts/cases/<program>/<name>.in the model writes
#    <name>.out (standard output through pipes), <name>.err (standard error,
#    only when not empty), <name>.status (exit status, only when not 0) and,
#    for the dialogues that are also checked on a terminal (TERMINAL_CASES
#    below, or any case that already has one), <name>.tty.out.
#
#   python3 tests/reference/regenerate.py [--check]
#
# With --check nothing is written; the command lists every file that would
# change and fails if there is one.

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import model            # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
CASES = os.path.join(ROOT, 'tests', 'transcripts', 'cases')
EXAMPLES = os.path.join(ROOT, 'examples')

TERMINAL_CASES = {
    'pinet': {'no-molecules', 'molecule-count-letter', 'ethylene', 'total-orbitals-21'},
    'piroot': {'ethene', 'dimension-21'},
}


def read(path):
    try:
        with open(path, 'rb') as f:
            return f.read()
    except FileNotFoundError:
        return None


class Writer:
    def __init__(self, check):
        self.check = check
        self.changed = []

    def put(self, path, data):
        """Write data to path; None removes the file."""
        old = read(path)
        if old == data:
            return
        self.changed.append(os.path.relpath(path, ROOT))
        if self.check:
            return
        if data is None:
            os.remove(path)
        else:
            with open(path, 'wb') as f:
                f.write(data)


def main(argv):
    w = Writer('--check' in argv[1:])
    for entry in sorted(os.listdir(EXAMPLES)):
        if not entry.endswith('.txt'):
            continue
        program, _, name = entry[:-4].partition('-')
        if program in model.PROGRAMS and name:
            w.put(os.path.join(CASES, program, name + '.in'),
                  read(os.path.join(EXAMPLES, entry)))
    for program in sorted(model.PROGRAMS):
        folder = os.path.join(CASES, program)
        for entry in sorted(os.listdir(folder)):
            if not entry.endswith('.in'):
                continue
            name = entry[:-3]
            base = os.path.join(folder, name)
            data = read(base + '.in')
            if w.check and data is None:
                continue
            out, err, status = model.simulate(program, data, terminal=False)
            w.put(base + '.out', out)
            w.put(base + '.err', err or None)
            w.put(base + '.status', ('%d\n' % status).encode() if status else None)
            if name in TERMINAL_CASES[program] or os.path.exists(base + '.tty.out'):
                tty_out, tty_err, tty_status = model.simulate(program, data, terminal=True)
                if (tty_err, tty_status) != (err, status):
                    raise SystemExit('%s: error stream or status differ on a terminal' % base)
                w.put(base + '.tty.out', tty_out)
    for path in w.changed:
        print(('would change ' if w.check else 'wrote ') + path)
    return 1 if (w.check and w.changed) else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
