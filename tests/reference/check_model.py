#!/usr/bin/env python3
# Self-checks of the reference model against worked figures of the two
# diagonalisers, the root ordering and the console layer.  Run it before
# regenerating transcripts: python3 tests/reference/check_model.py

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from arith import X, f32_const, bits_of                     # noqa: E402
import console                                              # noqa: E402
import pinet_model as pm                                    # noqa: E402
import piroot_model as rm                                   # noqa: E402
from console import render_f, render_e, render_i            # noqa: E402

failures = []


def check(what, got, want):
    if got != want:
        failures.append('%s: got %r, want %r' % (what, got, want))


def f4(v):
    return render_f(v, 8, 4).strip()


def f5(v):
    return render_f(v, 10, 5).strip()


def single(text):
    return f32_const(text)


# -- number rendering ---------------------------------------------------------

for value, w, d, want in [
        ('0.5', 8, 4, '   .5000'), ('-0.5', 8, 4, '  -.5000'), ('0', 8, 4, '   .0000'),
        ('-0.00004', 8, 4, '   .0000'), ('0.00006', 8, 4, '   .0001'),
        ('9.99995', 8, 4, ' 10.0000'), ('12345', 8, 4, '********'),
        ('123.456789', 10, 5, ' 123.45680'), ('0.125', 8, 2, '     .13'),
        ('2.5', 5, 0, '   3.'), ('0.25', 5, 0, '   0.')]:
    check('F%d.%d of %s' % (w, d, value), render_f(single(value), w, d), want)
check('E15.8 of 1.5', render_e(single('1.5'), 15, 8), '  .15000000E+01')
check('E15.8 of pi', render_e(single('3.14159265358979'), 15, 8), '  .31415930E+01')
check('I2 of 100', render_i(100, 2), '**')
check('I4 of -5', render_i(-5, 4), '  -5')
check('I2 of 0', render_i(0, 2), ' 0')


# -- record output ------------------------------------------------------------

def written(layout, values, line_open=False):
    con = console.Console(b'', False)
    con.line_open = line_open
    con.write(layout, values)
    return bytes(con.out)


check('first blank record', written([('lit', ' A')], []), b'A')
check('later blank record', written([('lit', ' A')], [], True), b'\r\nA')
check('new page', written([('lit', '1'), ('lit', ' B')], [], True), b'\r\n\x0c\x08 \r B')
check('root layout', written(rm.ROOT_LAYOUT, [1, single('1.5')]),
      b'\r\n\r\n ROOT NO.  1 =   .15000000E+01')
check('orbital numbers with 12 values', written(pm.ORBITAL_NUMBERS, list(range(1, 13))),
      b'  J=     1' + b''.join(b'       %3d' % k for k in range(2, 10))
      + b'\r\n      ' + b''.join(b'%3d       ' % k for k in range(10, 12)) + b' 12')
check('literal before a missing field', written([('lit', ' X='), ('I', 3, 1), ('lit', ' Y='),
                                                  ('F', 8, 4, 1)], [5]), b'X=  5 Y=')
check('slashes alone', written(rm.REPORT_OPENING, []), b'\r\n\r\n')


# -- fixed-column input -------------------------------------------------------

def fixed(layout, kinds, text):
    con = console.Console(text, False)
    return con.read_fixed(layout, kinds)


for text, want in [(b'3\n', 3), (b' 3\n', 3), (b'03\n', 3), (b'3 \n', 3), (b'123\n', 12),
                   (b'\n', 0), (b'-\n', 0)]:
    check('(I2) of %r' % text, fixed(pm.I2, ['I'], text), [want])
check('(2I3) blanks', fixed(pm.COUNTS_LAYOUT, ['I', 'I'], b'  6  3\n'), [6, 3])
check('(2I3) comma', fixed(pm.COUNTS_LAYOUT, ['I', 'I'], b'6,3\n'), [6, 3])
check('(80I1) 0101', fixed(pm.SEMIMATRIX_LAYOUT, ['I'] * 4, b'0101\n'), [0, 1, 0, 1])
check('(80I1) 01', fixed(pm.SEMIMATRIX_LAYOUT, ['I'] * 4, b'01\n'), [0, 1, 0, 0])
check('(80I1) 0 1', fixed(pm.SEMIMATRIX_LAYOUT, ['I'] * 4, b'0 1\n'), [0, 0, 1, 0])
for text, want in [(b' 1 2   1.5\n', '1.5'), (b' 1 2  1500\n', '1.5'), (b' 1 2  -.8\n', '-0.8'),
                   (b' 1 2    15\n', '0.015'), (b' 1 2     1\n', '0.001'), (b' 1 2  15E1\n', '0.15'),
                   (b' 1 2    -.\n', '0'), (b' 1 2   0E5\n', '0'), (b' 1 200E-3\n', '0'),
                   (b' 1 2   0D0\n', '0'), (b' 1 2  0 E5\n', '0'), (b' 1 2  +0E5\n', '0'),
                   (b' 1 2   0-5\n', '-0.005')]:
    got = fixed(pm.REPLACEMENT_LAYOUT, ['I', 'I', 'F'], text)
    check('(I2, I2, F6.3) of %r' % text, (got[0], got[1], got[2]), (1, 2, single(want)))
try:
    fixed(pm.I2, ['I'], b'A\n')
    check('letter in (I2)', 'no error', 'F6101')
except console.RunError as exc:
    check('letter in (I2)', exc.number, 6101)
try:
    fixed(pm.REPLACEMENT_LAYOUT, ['I', 'I', 'F'], b' 1 2    E5\n')
    check('exponent without mantissa', 'no error', 'F6102')
except console.RunError as exc:
    check('exponent without mantissa', exc.number, 6102)


# -- free-form input ----------------------------------------------------------

ELEMENT = ['I', 'I', 'F', 'I']
START = [0, 0, X(0, 0), 0]


def free(kinds, text, start=None):
    con = console.Console(text, False)
    return con.read_free(kinds, start if start is not None else [0] * len(kinds))


for text in [b'1,2,1.0,99\n', b'1 2 1.0 99\n', b'1 , 2, 1.0 ,99\n', b'1,2\n1.0,99\n',
             b'1,2,1.0,99,7\n']:
    check('free form %r' % text, free(ELEMENT, text, START), [1, 2, single('1'), 99])
check('leading comma', free(['I', 'I'], b',5\n', [7, 7]), [7, 5])
check('slash', free(['I', 'I'], b'1/\n', [7, 7]), [1, 7])
check('repeat', free(['I', 'I'], b'2*3\n'), [3, 3])
check('repeated nulls', free(['I', 'I', 'I'], b'2*,4\n', [7, 7, 7]), [7, 7, 4])
try:
    free(['I'], b'1.5\n')
    check('1.5 for an integer', 'no error', 'F6101')
except console.RunError as exc:
    check('1.5 for an integer', exc.number, 6101)


# -- pinet diagonaliser ---------------------------------------------------------

def pinet_parent(n, bonds, diagonal=None):
    h = pm.matrix()
    ev = pm.vector()
    for (i, j) in bonds:
        h[max(i, j)][min(i, j)] = single('-1')
    for i, v in (diagonal or {}).items():
        ev[i] = single(v)
    vec = pm.matrix()
    return h, ev, vec


def column(vec, n, k):
    return [f5(vec[i][k]) for i in range(1, n + 1)]


h, ev, vec = pinet_parent(2, [(1, 2)])
trace = []
sweeps = pm.jacobi_diagonalise(2, h, ev, vec, 0, pm.ROTATION_THRESHOLD, trace)
check('ethylene rotations', [(i, j) for (i, j, _, _) in trace], [(1, 2)])
check('ethylene c', bits_of(trace[0][2]), bits_of(single('0.70710677')))
check('ethylene s', bits_of(trace[0][3]), bits_of(single('-0.70710677')))
check('ethylene sweeps', sweeps, 2)
check('ethylene eigenvalues', [bits_of(ev[1]), bits_of(ev[2])],
      [bits_of(single('-0.99999994')), bits_of(single('0.99999994'))])
check('ethylene column 1', column(vec, 2, 1), ['.70711', '.70711'])
check('ethylene column 2', column(vec, 2, 2), ['-.70711', '.70711'])
bo = pm.matrix()
fv = pm.vector()
pm.compute_bond_orders(2, 1, vec, bo)
hu = pm.matrix()
hu[1][2] = single('-1')
pm.compute_free_valences(2, bo, fv, hu)
check('ethylene bond orders', [f4(bo[1][1]), f4(bo[2][1]), f4(bo[2][2])], ['1.0000'] * 3)
check('ethylene free valences', [f4(fv[1]), f4(fv[2])], ['.7320', '.7320'])

h, ev, vec = pinet_parent(4, [(1, 2), (2, 3), (3, 4)])
pm.jacobi_diagonalise(4, h, ev, vec, 0, pm.ROTATION_THRESHOLD)
check('chain of four, unsorted', [f4(ev[k]) for k in range(1, 5)],
      ['-1.6180', '1.6180', '.6180', '-.6180'])
want_columns = [['.37175', '.60150', '.60150', '.37175'],
                ['-.37175', '.60150', '-.60150', '.37175'],
                ['-.60150', '.37175', '.37175', '-.60150'],
                ['-.60150', '-.37175', '.37175', '.60150']]
check('chain of four, unsorted columns', [column(vec, 4, k) for k in range(1, 5)], want_columns)
pm.order_roots(4, ev, vec)
check('chain of four, ordered', [f4(ev[k]) for k in range(1, 5)],
      ['-1.6180', '-.6180', '.6180', '1.6180'])
check('chain of four, ordered columns', [column(vec, 4, k) for k in range(1, 5)],
      [want_columns[0], want_columns[3], want_columns[2], want_columns[1]])

h, ev, vec = pinet_parent(6, [(1, 2), (2, 3), (3, 4), (4, 5), (5, 6), (1, 6)])
pm.jacobi_diagonalise(6, h, ev, vec, 0, pm.ROTATION_THRESHOLD)
check('six-ring, unsorted', [f4(ev[k]) for k in range(1, 7)],
      ['-2.0000', '2.0000', '1.0000', '-1.0000', '-1.0000', '1.0000'])
pm.order_roots(6, ev, vec)
check('six-ring, ordered', [f4(ev[k]) for k in range(1, 7)],
      ['-2.0000', '-1.0000', '-1.0000', '1.0000', '1.0000', '2.0000'])


for coupling in ('0.5', '-0.5'):
    h, ev, vec = pinet_parent(2, [], {1: '0.3', 2: '0.3'})
    h[2][1] = single(coupling)
    pm.jacobi_diagonalise(2, h, ev, vec, 0, pm.ROTATION_THRESHOLD)
    check('equal diagonal, coupling %s' % coupling, [f5(ev[1]), f5(ev[2])], ['-.20000', '.80000'])

h, ev, vec = pinet_parent(2, [], {1: '0.25', 2: '-0.5'})
h[2][1] = single('1.0E-8')
sweeps = pm.jacobi_diagonalise(2, h, ev, vec, 0, pm.ROTATION_THRESHOLD)
check('tiny coupling left alone', (sweeps, h[2][1] == single('1.0E-8'), f5(ev[1]), f5(ev[2]),
                                   f5(vec[1][1]), f5(vec[2][1])),
      (1, True, '.25000', '-.50000', '1.00000', '.00000'))

def tie(values):
    ev = pm.vector()
    vec = pm.matrix()
    for k, v in enumerate(values, 1):
        ev[k] = single(v)
        vec[1][k] = X(k, 0)         # column k marked by its first element
    pm.order_roots(3, ev, vec)
    return [f4(ev[k]) for k in range(1, 4)], ['ABC'[vec[1][k].m - 1] for k in range(1, 4)]


check('ties 2, 2, 1', tie(['2', '2', '1']), (['1.0000', '2.0000', '2.0000'], ['C', 'B', 'A']))
check('ties 3, 1, 1', tie(['3', '1', '1']), (['1.0000', '1.0000', '3.0000'], ['B', 'C', 'A']))


# -- piroot diagonaliser --------------------------------------------------------

def piroot_matrix(n, elements):
    st = rm.Storage()
    st.dimension = n
    for i in range(1, n + 1):
        st.v[i][i] = rm.ONE
    for (i, j, v) in elements:
        st.a[i][j] = -single(v)
        st.a[j][i] = -single(v)
    return st


st = piroot_matrix(2, [(1, 2, '1.0')])
tr = rm.Trace()
rm.threshold_jacobi(st, tr)
check('sample levels', tr.levels, 27)
check('sample rotations', [(p, q) for (p, q, _, _) in tr.rotations], [(1, 2)])
check('sample c and s', [render_e(tr.rotations[0][2], 15, 8), render_e(tr.rotations[0][3], 15, 8)],
      ['  .70710680E+00'] * 2)
check('sample roots', [bits_of(st.a[1][1]), bits_of(st.a[2][2])],
      [bits_of(single('0.99999994')), bits_of(single('-0.99999994'))])
check('sample columns', [[render_e(st.v[k][i], 15, 8).strip() for k in (1, 2)] for i in (1, 2)],
      [['.70710680E+00', '-.70710680E+00'], ['.70710680E+00', '.70710680E+00']])

st = piroot_matrix(6, [(1, 2, '1.0'), (2, 3, '1.0'), (3, 4, '1.0'), (4, 5, '1.0'), (5, 6, '1.0'),
                       (1, 6, '1.0')])
tr = rm.Trace()
rm.threshold_jacobi(st, tr)
check('six levels', tr.levels, 11)
for n in (3, 4, 5):
    st = piroot_matrix(n, [(1, n, '0.3')])
    tr = rm.Trace()
    rm.threshold_jacobi(st, tr)
    check('levels for N = %d' % n, tr.levels, {3: 17, 4: 14, 5: 12}[n])

st = piroot_matrix(4, [(1, 2, '1.0'), (2, 3, '1.0'), (3, 4, '1.0')])
rm.threshold_jacobi(st)
check('piroot chain of four', [render_e(st.a[i][i], 15, 8).strip() for i in range(1, 5)],
      ['.16180340E+01', '-.16180340E+01', '.61803390E+00', '-.61803390E+00'])
for i in range(1, 5):
    for j in range(1, 5):
        if i != j and st.a[i][j] != st.a[j][i]:
            failures.append('piroot chain of four not symmetric at %d, %d' % (i, j))

st = piroot_matrix(1, [(1, 1, '0.5')])
tr = rm.Trace()
rm.threshold_jacobi(st, tr)
check('N = 1', (tr.levels, tr.sweeps, render_e(st.a[1][1], 15, 8), render_e(st.v[1][1], 15, 8)),
      (1, 1, ' -.50000000E+00', '  .10000000E+01'))


if failures:
    print('\n'.join(failures))
    sys.exit(1)
print('all model checks passed')
