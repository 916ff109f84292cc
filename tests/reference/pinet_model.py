# The topology program: molecules, compound passes, the cyclic Jacobi
# diagonaliser with its root ordering, bond orders, charges, free valence
# and the result report.  Arrays are indexed from 1; index 0 is unused.

import arith
from arith import X, f32, sqrt, f32_const
from console import OutOfRange

MAX_ORBITALS = 20
REPORT_BLOCK_WIDTH = 10

ROTATION_THRESHOLD = f32_const('1.0E-16')
BOND_TEST_MARGIN = f32_const('0.1')
MAX_BOND_ORDER_SUM = f32_const('1.732')
TWO = f32_const('2.0')
ONE = f32_const('1.0')
ZERO = X(0, 0)


def lit(text):
    return ('lit', text)


SLASH = ('/',)

BANNER = [
    [lit(' Program QAB')],
    [lit(' Adapted from')],
    [lit(' E. Hueckel, Z. Physik 70, 204 (1931)')],
    [lit(' C. A. Coulson, Proc. Roy. Soc. A169, 413 (1939)')],
    [lit(' C. G. J. Jacobi, J. Reine Angew. Math. 30, 51 (1846)')],
]
MOLECULE_PROMPT = [lit(' Enter the number of molecules in I2 format.')]
I2 = [('I', 2, 1)]
MOLECULE_HEADER = [lit('1'), lit(' MOLECULE NO.'), ('I', 4, 1)]
DERIVATIVE_PROMPT = [lit(' Enter the number of derivatives in I2 format')]
DERIVATIVE_PROMPT_2 = [lit(' If only parent compound is wanted, enter 01')]

COUNTS_PROMPT = [lit(' Enter total orbitals and filled orbitals in 2(I3)')]
COUNTS_LAYOUT = [('I', 3, 2)]
SEMIMATRIX_PROMPT = [lit(' Enter lower semimatrix row by row, I1 format')]
SEMIMATRIX_LAYOUT = [('I', 1, 80)]
ECHO_HEADING = [lit(' The lower semimatrix you have entered is')]
ECHO_ROW = [('I', 2, 40)]

MODIFICATION_PROMPT = [lit(' Enter number of elements to be modified, I2 format')]
MODIFICATION_PROMPT_2 = [lit(' For parent compound only, hit enter ')]
MODIFICATION_HEADING = [SLASH, SLASH, SLASH, lit(' MODIFICATIONS')]
REPLACEMENT_PROMPT = [lit(' Enter row (I2), column (I2), and new elememt (F6.3)')]
REPLACEMENT_LAYOUT = [('I', 2, 1), ('I', 2, 1), ('F', 6, 3, 1)]
REPLACEMENT_ECHO = [('I', 3, 1), ('X', 2), ('I', 3, 1), ('X', 3), ('F', 7, 3, 1)]

EIGENVALUES_HEADING = [SLASH, lit(' '), lit('Eigenvalues')]
ORBITAL_NUMBERS = [('X', 3), lit('J='), ('X', 3), ('I', 3, 1), ('G', 8, [('X', 7), ('I', 3, 1)])]
VALUE_LIST = [SLASH, ('X', 3), ('F', 8, 4, 8)]
EIGENFUNCTIONS_HEADING = [SLASH, lit(' '), lit('Eigenfunctions')]
COEFFICIENT_ROW = [('I', 4, 1), ('F', 10, 5, 8)]
COEFFICIENT_CONTINUATION = [('X', 4), ('F', 10, 5, 8)]
ENERGY_LAYOUT = [SLASH, lit(' '), lit('TOTAL PI-ELECTRON ENERGY='), ('F', 10, 4, 1)]
CHARGE_HEADING = [SLASH, lit(' Charge densities')]
FREE_VALENCE_HEADING = [SLASH, lit(' Free valency indices')]
BOND_ORDER_HEADING = [lit(' Bond order matrix')]


def matrix():
    return [[ZERO] * (MAX_ORBITALS + 1) for _ in range(MAX_ORBITALS + 1)]


def vector():
    return [ZERO] * (MAX_ORBITALS + 1)


class Storage:
    def __init__(self):
        self.orbital_count = 0
        self.filled_orbitals = 0
        self.huckel = matrix()          # huckel[r][c]
        self.eigenvalues = vector()
        self.eigenvectors = matrix()
        self.bond_orders = matrix()
        self.free_valences = vector()
        self.connectivity = [[0] * (MAX_ORBITALS + 1) for _ in range(MAX_ORBITALS + 1)]


# ---------------------------------------------------------------------------
# Topology input and set-up

def read_topology(con, st):
    con.write(COUNTS_PROMPT)
    n, nf = con.read_fixed(COUNTS_LAYOUT, ['I', 'I'])
    st.orbital_count, st.filled_orbitals = n, nf
    if n > MAX_ORBITALS:
        raise OutOfRange('total orbitals', n, 'at most %d' % MAX_ORBITALS)
    if nf >= 1 and nf > n:
        # a total of 0 or less allows no filled orbital: a filled count of 0 or less
        raise OutOfRange('filled orbitals', nf, 'at most %d' % max(n, 0))
    con.write(SEMIMATRIX_PROMPT)
    count = n * (n + 1) // 2 if n > 0 else 0
    digits = con.read_fixed(SEMIMATRIX_LAYOUT, ['I'] * count)
    k = 0
    for i in range(1, n + 1):
        for j in range(1, i + 1):
            st.connectivity[i][j] = digits[k]
            k += 1
    for i in range(1, n + 1):
        for j in range(1, i + 1):
            st.huckel[j][i] = f32(X(-st.connectivity[i][j], 0))
    con.write(ECHO_HEADING)
    for i in range(1, n + 1):
        con.write(ECHO_ROW, [st.connectivity[i][j] for j in range(1, i + 1)])


def set_up_compound(st):
    n = st.orbital_count
    for i in range(1, n + 1):
        for j in range(1, i + 1):
            st.huckel[i][j] = st.huckel[j][i]
        st.eigenvalues[i] = st.huckel[i][i]


def read_modifications(con, st):
    con.write(MODIFICATION_PROMPT)
    con.write(MODIFICATION_PROMPT_2)
    (count,) = con.read_fixed(I2, ['I'])
    if count <= 0:
        return
    con.write(MODIFICATION_HEADING)
    for _ in range(count):
        con.write(REPLACEMENT_PROMPT)
        r, c, v = con.read_fixed(REPLACEMENT_LAYOUT, ['I', 'I', 'F'])
        con.write(REPLACEMENT_ECHO, [r, c, v])
        if not 1 <= r <= MAX_ORBITALS:
            raise OutOfRange('row', r, '1 to %d' % MAX_ORBITALS)
        if not 1 <= c <= MAX_ORBITALS:
            raise OutOfRange('column', c, '1 to %d' % MAX_ORBITALS)
        if r < c:
            st.huckel[c][r] = v
        elif r > c:
            st.huckel[r][c] = v
        else:
            st.eigenvalues[r] = v


# ---------------------------------------------------------------------------
# Cyclic Jacobi diagonaliser

def jacobi_diagonalise(n, h, ev, vec, preset, threshold, trace=None):
    """h: strictly lower triangle holds the off-diagonal elements;
    ev: the diagonal; vec: the eigenvector matrix."""
    if preset == 0:
        for i in range(1, n + 1):
            for k in range(1, n + 1):
                vec[k][i] = ZERO
            vec[i][i] = ONE
    sweeps = 0
    while True:
        sweeps += 1
        sweep_max = ZERO
        for j in range(2, n + 1):
            for i in range(1, j):
                dj = ev[j]
                di = ev[i]
                a = h[j][i]
                exact_square = a * a
                q = f32(exact_square)
                if exact_square > sweep_max:
                    sweep_max = q
                if not q > threshold:
                    continue
                d = f32(dj - di)
                if d >= ZERO:
                    g = TWO
                else:
                    g = -TWO
                    d = -d
                r = f32(d + sqrt(d * d + f32_const('4.0') * q))
                t = f32((g * a) / r)
                c_ext = ONE / sqrt(t * t + ONE)
                s = f32(c_ext * t)
                c = f32(c_ext)
                if trace is not None:
                    trace.append((i, j, c, s))
                for k in range(1, n + 1):
                    x = vec[k][i]
                    y = vec[k][j]
                    vec[k][i] = f32(c * x - s * y)
                    vec[k][j] = f32(s * x + c * y)
                    if k == i or k == j:
                        continue
                    if k < i:
                        pi_, pj = (i, k), (j, k)
                    elif k < j:
                        pi_, pj = (k, i), (j, k)
                    else:
                        pi_, pj = (k, i), (k, j)
                    p = h[pi_[0]][pi_[1]]
                    qq = h[pj[0]][pj[1]]
                    h[pi_[0]][pi_[1]] = f32(c * p - s * qq)
                    h[pj[0]][pj[1]] = f32(s * p + c * qq)
                cc = c * c
                ss = s * s
                sca2 = ((s * c) * a) * TWO
                ev[j] = f32(cc * dj + ss * di + sca2)
                ev[i] = f32(cc * di + ss * dj - sca2)
                h[j][i] = ZERO
        if not sweep_max > threshold:
            return sweeps


def order_roots(n, ev, vec):
    for i in range(1, n + 1):
        smallest = ev[i]
        m = i
        for j in range(i, n + 1):
            if ev[j] < smallest:
                smallest = ev[j]
                m = j
        ev[m] = ev[i]
        ev[i] = smallest
        for k in range(1, n + 1):
            vec[k][m], vec[k][i] = vec[k][i], vec[k][m]


# ---------------------------------------------------------------------------
# Bond orders, charges and free valence

def compute_bond_orders(n, nf, vec, bo):
    for i in range(1, n + 1):
        for j in range(1, i + 1):
            s = ZERO
            for k in range(1, nf + 1):
                s = s + vec[i][k] * vec[j][k]
            bo[i][j] = f32(TWO * s)


def compute_free_valences(n, bo, fv, h):
    for i in range(1, n + 1):
        s = ZERO
        for j in range(1, n + 1):
            if j == i:
                continue
            a = h[min(i, j)][max(i, j)]
            if a + BOND_TEST_MARGIN > ZERO:
                continue
            s = f32(s + bo[max(i, j)][min(i, j)])
        fv[i] = f32(MAX_BOND_ORDER_SUM - s)


# ---------------------------------------------------------------------------
# Result report

def print_report(con, st):
    n, nf = st.orbital_count, st.filled_orbitals
    first = 1
    while True:
        last = min(first + REPORT_BLOCK_WIDTH - 1, n)
        numbers = list(range(first, last + 1))
        con.write(EIGENVALUES_HEADING)
        con.write(ORBITAL_NUMBERS, numbers)
        con.write(VALUE_LIST, [st.eigenvalues[k] for k in numbers])
        con.write(EIGENFUNCTIONS_HEADING)
        con.write(ORBITAL_NUMBERS, numbers)
        for i in range(1, n + 1):
            row = [st.eigenvectors[i][k] for k in numbers]
            con.write(COEFFICIENT_ROW, [i] + row[:8])
            if len(row) > 8:
                con.write(COEFFICIENT_CONTINUATION, row[8:])
        con.pause()
        if first + REPORT_BLOCK_WIDTH - 1 >= n:
            break
        first += REPORT_BLOCK_WIDTH
    total = ZERO
    for k in range(1, nf + 1):
        total = f32(total + st.eigenvalues[k])
    energy = f32(total * TWO)
    con.write(ENERGY_LAYOUT, [energy])
    con.write(CHARGE_HEADING)
    con.write(VALUE_LIST, [f32(ONE - st.bond_orders[i][i]) for i in range(1, n + 1)])
    con.write(FREE_VALENCE_HEADING)
    con.write(VALUE_LIST, [st.free_valences[i] for i in range(1, n + 1)])
    con.write(BOND_ORDER_HEADING)
    con.write(VALUE_LIST, [st.bond_orders[i][j] for i in range(1, n + 1) for j in range(1, i + 1)])


# ---------------------------------------------------------------------------
# Run driver

def run(con):
    st = Storage()
    for layout in BANNER:
        con.write(layout)
    con.write(MOLECULE_PROMPT)
    (molecules,) = con.read_fixed(I2, ['I'])
    for number in range(1, molecules + 1):
        con.write(MOLECULE_HEADER, [number])
        read_topology(con, st)
        con.write(DERIVATIVE_PROMPT)
        con.write(DERIVATIVE_PROMPT_2)
        (derivatives,) = con.read_fixed(I2, ['I'])
        for _ in range(derivatives):
            set_up_compound(st)
            read_modifications(con, st)
            jacobi_diagonalise(st.orbital_count, st.huckel, st.eigenvalues,
                               st.eigenvectors, 0, ROTATION_THRESHOLD)
            order_roots(st.orbital_count, st.eigenvalues, st.eigenvectors)
            compute_bond_orders(st.orbital_count, st.filled_orbitals,
                                st.eigenvectors, st.bond_orders)
            compute_free_valences(st.orbital_count, st.bond_orders,
                                  st.free_valences, st.huckel)
            print_report(con, st)
    con.stop()
