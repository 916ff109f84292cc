#!/usr/bin/env python3
# Independent reference model of the two console programs, pinet and piroot.
#
# It is written from the design of the programs alone, not from their C++
# sources, and is what produces the expected transcripts of
# tests/transcripts/cases: for a typed dialogue it writes the exact bytes
# the program must put on standard output, the exact bytes of standard
# error, and exits with the program's exit status.  The single-precision
# stores and the extended-precision formulas are emulated exactly with
# integer arithmetic (see arith.py), so the model does not depend on the
# floating point of the machine it runs on.
#
#   python3 tests/reference/model.py {pinet|piroot} [--terminal] < dialogue > expected
#
# Without --terminal the console is a pipe (standard input and output not
# both terminals); with it, both are terminals.  Standard error receives the
# expected error stream, and the exit status is the program's.

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import console          # noqa: E402
import pinet_model      # noqa: E402
import piroot_model     # noqa: E402

PROGRAMS = {'pinet': pinet_model.run, 'piroot': piroot_model.run}


def simulate(program, data, terminal=False):
    """Return (stdout bytes, stderr bytes, exit status) for a dialogue."""
    con = console.Console(data, terminal)
    status = 0
    try:
        PROGRAMS[program](con)
    except console.Stopped:
        con.close()
    except (console.RunError, console.OutOfRange) as exc:
        con.report_error(exc)
        status = 1
    return bytes(con.out), bytes(con.err), status


def main(argv):
    args = argv[1:]
    terminal = '--terminal' in args
    args = [a for a in args if a != '--terminal']
    if len(args) != 1 or args[0] not in PROGRAMS:
        sys.stderr.write('usage: model.py {pinet|piroot} [--terminal] < dialogue\n')
        return 2
    data = sys.stdin.buffer.read()
    try:
        out, err, status = simulate(args[0], data, terminal)
    except console.PauseCommand as exc:
        sys.stderr.write('model.py: a pause answer would run a command: %r\n' % exc.args[0])
        return 2
    sys.stdout.buffer.write(out)
    sys.stdout.buffer.flush()
    sys.stderr.buffer.write(err)
    sys.stderr.buffer.flush()
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv))
