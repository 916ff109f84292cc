#!/usr/bin/env python3
# Writes the figures that the unit tests of the two diagonalisers and the
# compound set-up expect, bit for bit, as a C++ header: each case's input and
# what the independent model (pinet_model, piroot_model, exact arithmetic in
# arith.py) makes of it.  The build runs it, so the tests always compare with
# the model as it stands, never with figures worked out by the code's own
# formulas.
#
#   python3 tests/reference/unit_figures.py OUTPUT.h

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from arith import X, f32, f32_const, from_int     # noqa: E402
import pinet_model as pm                           # noqa: E402
import piroot_model as rm                          # noqa: E402


def single(text):
    return f32_const(text)


def product(k, text):
    """float(k) * <text>f, as the tests build a matrix element."""
    return f32(from_int(k) * single(text))


def literal(v):
    """A C++ float literal of exactly the stored value, in hexadecimal."""
    text = re.sub(r'\.?0*p', 'p', float(f32(v).fraction()).hex())
    return text + 'f'


def floats(values):
    return '{' + ', '.join(literal(v) for v in values) + '}'


def quoted(name):
    return '"%s"' % name


# -- The topology program's diagonaliser ------------------------------------

def pinet_case(name, order, diagonal, couplings):
    """diagonal: values; couplings: (i, j, value) with i < j."""
    h, ev, vec = pm.matrix(), pm.vector(), pm.matrix()
    for i, value in enumerate(diagonal, 1):
        ev[i] = value
    for i, j, value in couplings:
        h[j][i] = value
    pm.jacobi_diagonalise(order, h, ev, vec, 0, pm.ROTATION_THRESHOLD)
    columns = [vec[row][k] for k in range(1, order + 1) for row in range(1, order + 1)]
    return '    {%s, %d, %s, {%s},\n     %s,\n     %s},' % (
        quoted(name), order, floats(diagonal),
        ', '.join('{%d, %d, %s}' % (i, j, literal(v)) for i, j, v in couplings),
        floats(ev[1:order + 1]), floats(columns))


def pinet_cases():
    chain = [(i, i + 1, single('-1.0')) for i in range(1, 4)]
    return [
        pinet_case('two heteroatoms', 2, [single('-0.5'), single('-1.5')], [(1, 2, single('0.7'))]),
        pinet_case('three-atom heterochain', 3, [single('-0.5'), single('0'), single('0.3')],
                   [(1, 2, single('-0.8')), (1, 3, single('0.1')), (2, 3, single('-1.0'))]),
        pinet_case('chain of four', 4, [single('0')] * 4, chain),
    ]


# The parent of an order-4 molecule, element (i, j) = -0.125 (i + 2 j) for i <= j, set up as
# the working copy: the strictly lower triangle and the eigenvalues.
def set_up_figures():
    st = pm.Storage()
    st.orbital_count = 4
    for j in range(1, 5):
        for i in range(1, j + 1):
            st.huckel[i][j] = f32(single('-0.125') * from_int(i + 2 * j))
    pm.set_up_compound(st)
    parent = [st.huckel[i][j] for j in range(1, 5) for i in range(1, j + 1)]
    lower = [st.huckel[i][j] for j in range(1, 5) for i in range(j + 1, 5)]
    return parent, lower, st.eigenvalues[1:5]


# -- The element program's diagonaliser --------------------------------------

def element_storage(n, elements):
    st = rm.Storage()
    st.dimension = n
    for i in range(1, n + 1):
        st.v[i][i] = rm.ONE
    for i, j, value in elements:
        st.a[i][j] = st.a[j][i] = value
    return st


# One rotation of the plane (1, 2) of a three-orbital matrix with a(1, 3) = -1, a(2, 3) = 0.25.
def rotation_case(name, app, aqq, apq):
    st = element_storage(3, [(1, 1, app), (2, 2, aqq), (1, 2, apq),
                             (1, 3, single('-1.0')), (2, 3, single('0.25'))])
    rm.rotate_pair(st, 1, 2)
    a, v = st.a, st.v
    return '    {%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s},' % (
        quoted(name), literal(app), literal(aqq), literal(apq),
        literal(v[1][1]), literal(v[1][2]), literal(a[1][1]), literal(a[2][2]), literal(a[1][2]),
        literal(a[1][3]), literal(a[2][3]))


def rotation_cases():
    return [
        rotation_case('UnroundedOmegaDivides', single('0'), single('-4.5'), single('-0.5')),
        rotation_case('CosineNotFromStoredSineSquared', single('0'), single('-3.0'), single('-0.5')),
        rotation_case('CosineNotFromUnroundedSineSquared', single('0'), single('-1.0'), single('-0.5')),
        rotation_case('MuRoundedToAFloat', single('1.0'), single('0.1'), single('-1.5')),
    ]


# The threshold schedule of a matrix whose only element is a(1, 2).
def level_case(name, n, pair):
    trace = rm.Trace()
    rm.threshold_jacobi(element_storage(n, [(1, 2, pair)]), trace)
    return '    {%s, %d, %s, %s, %s, %s, %d},' % (
        quoted(name), n, literal(pair), literal(trace.norm), literal(trace.final),
        literal(trace.threshold), trace.levels)


def level_cases():
    return [
        level_case('TwoOrbitals', 2, single('-1.0')),
        level_case('TwoOrbitalsOtherNorm', 2, single('0.37')),
        level_case('SixOrbitals', 6, single('-1.0')),
        level_case('SixOrbitalsOtherNorm', 6, single('2.6')),
        level_case('TenOrbitalsFloatFactor', 10, single('-14.75')),
    ]


# Whole iterations: typed 1.0 between neighbours is stored as -1.0; the dense matrices have
# unequal diagonal elements of both signs, so that mu takes either sign.
def chain(n):
    return [(i, i + 1, single('-1.0')) for i in range(1, n)]


def ring(n):
    return chain(n) + [(1, n, single('-1.0'))]


def dense(n):
    elements = []
    for i in range(1, n + 1):
        elements.append((i, i, product(i % 3 - 1, '0.75')))
        for j in range(i + 1, n + 1):
            elements.append((i, j, product((i * j + i + j) % 7 - 3, '0.3')))
    return elements


def iteration_case(name, kind, n, elements):
    st = element_storage(n, elements)
    trace = rm.Trace()
    rm.threshold_jacobi(st, trace)
    return '    {%s, MatrixKind::%s, %d, {%s}, %s},' % (
        quoted(name), kind, n, ', '.join('{%d, %d, %s}' % (i, j, literal(v)) for i, j, v in elements),
        literal(trace.threshold))


def iteration_cases():
    return [
        iteration_case('ChainOfFour', 'Chain', 4, chain(4)),
        iteration_case('RingOfSix', 'Ring', 6, ring(6)),
        iteration_case('ChainOfTwenty', 'Chain', 20, chain(20)),
        iteration_case('DenseEight', 'Dense', 8, dense(8)),
        iteration_case('DenseTwenty', 'Dense', 20, dense(20)),
    ]


def header():
    parent, lower, eigenvalues = set_up_figures()
    return '\n'.join([
        '// Written by tests/reference/unit_figures.py from the reference model; do not edit.',
        '#pragma once',
        '',
        '#include "tests/support/model_figure_types.h"',
        '',
        'namespace model_figures {',
        '',
        'inline const DiagonalisedMolecule DIAGONALISED_MOLECULES[] = {',
        *pinet_cases(),
        '};',
        '',
        'inline constexpr float SET_UP_PARENT[] = %s;' % floats(parent),
        'inline constexpr float SET_UP_LOWER[] = %s;' % floats(lower),
        'inline constexpr float SET_UP_EIGENVALUES[] = %s;' % floats(eigenvalues),
        '',
        'inline constexpr PairRotation PAIR_ROTATIONS[] = {',
        *rotation_cases(),
        '};',
        '',
        'inline constexpr ThresholdSchedule THRESHOLD_SCHEDULES[] = {',
        *level_cases(),
        '};',
        '',
        'inline const WholeIteration WHOLE_ITERATIONS[] = {',
        *iteration_cases(),
        '};',
        '',
        '}  // namespace model_figures',
        ''])


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.stderr.write('usage: unit_figures.py OUTPUT.h\n')
        sys.exit(2)
    text = header()
    with open(sys.argv[1], 'w') as f:
        f.write(text)
