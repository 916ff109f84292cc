# The element program: the free-form element dialogue, the threshold Jacobi
# diagonaliser and the root report.  Arrays are indexed from 1.

from arith import X, f32, sqrt, f32_const, from_int
from console import OutOfRange

MAX_ORBITALS = 20
FINAL_THRESHOLD_FACTOR = f32_const('1.0E-8')
HALF = f32_const('0.5')
ONE = f32_const('1.0')
TWO = f32_const('2.0')
ZERO = X(0, 0)


def lit(text):
    return ('lit', text)


SLASH = ('/',)
FREE_FORM_NOTE = [lit(' INPUT IS FORMAT-FREE, SEPARATE WITH COMMAS')]
NAME_PROMPT = [lit(' INPUT COMPOUND NAME (Test input is "ethene")')]
DIMENSION_PROMPT = [lit(' INPUT MATRIX DIMENSION (Test input is "2")')]
ELEMENT_PROMPT = [lit(' INP MAT ELEM, ONE LINE EACH (Test inp. "1,2,1.0,99")')]
REPORT_OPENING = [SLASH, SLASH]
ROOT_LAYOUT = [SLASH, SLASH, ('X', 2), lit('ROOT NO.'), ('I', 3, 1), lit(' = '), ('E', 15, 8, 1)]
HEADING_LAYOUT = [SLASH, SLASH, ('X', 2), lit('COEFFICIENTS OF WAVE FUNCTION ('),
                  ('I', 3, 1), lit(')'), SLASH, SLASH]
COMPONENT_LAYOUT = [('X', 4), ('I', 5, 1), ('I', 5, 1), ('E', 20, 8, 1)]


def matrix():
    return [[ZERO] * (MAX_ORBITALS + 1) for _ in range(MAX_ORBITALS + 1)]


class Storage:
    def __init__(self):
        self.dimension = 0
        self.a = matrix()
        self.v = matrix()
        self.record = [0, 0, ZERO, 0]


def read_element_matrix(con, st):
    con.write(FREE_FORM_NOTE)
    con.write(NAME_PROMPT)
    con.read_free([], [])
    con.write(DIMENSION_PROMPT)
    (st.dimension,) = con.read_free(['I'], [st.dimension])
    n = st.dimension
    if not 1 <= n <= MAX_ORBITALS:
        raise OutOfRange('matrix dimension', n, '1 to %d' % MAX_ORBITALS)
    for i in range(1, n + 1):
        for j in range(1, n + 1):
            st.a[i][j] = ZERO
            st.v[i][j] = ONE if i == j else ZERO
    con.write(ELEMENT_PROMPT)
    while True:
        st.record = con.read_free(['I', 'I', 'F', 'I'], st.record)
        row, column, value, end_flag = st.record
        if not 1 <= row <= MAX_ORBITALS:
            raise OutOfRange('row', row, '1 to %d' % MAX_ORBITALS)
        if not 1 <= column <= MAX_ORBITALS:
            raise OutOfRange('column', column, '1 to %d' % MAX_ORBITALS)
        st.a[row][column] = -value
        st.a[column][row] = -value
        if end_flag != 0:
            break


class Trace:
    def __init__(self):
        self.levels = 0
        self.sweeps = 0
        self.rotations = []
        self.norm = ZERO            # the starting off-diagonal norm
        self.final = ZERO           # the final threshold
        self.threshold = ZERO       # the last level's threshold


def threshold_jacobi(st, trace=None):
    n = st.dimension
    a, v = st.a, st.v
    total = ZERO
    for i in range(1, n + 1):
        for j in range(1, n + 1):
            if j != i:
                total = f32(total + a[i][j] * a[i][j])
    norm = f32(sqrt(total))
    final = f32(norm * FINAL_THRESHOLD_FACTOR)
    threshold = norm
    size = from_int(n)
    while True:
        threshold = f32(threshold / size)
        if trace is not None:
            trace.levels += 1
        while True:
            if trace is not None:
                trace.sweeps += 1
            rotated = False
            for q in range(2, n + 1):
                for p in range(1, q):
                    element = a[p][q]
                    if element.is_zero():
                        continue
                    if abs(element) < threshold:
                        continue
                    rotate_pair(st, p, q, trace)
                    rotated = True
            if not rotated:
                break
        if not threshold - final > ZERO:
            break
    if trace is not None:
        trace.norm, trace.final, trace.threshold = norm, final, threshold


def rotate_pair(st, p, q, trace=None):
    n = st.dimension
    a, v = st.a, st.v
    lam = f32(-a[p][q])
    mu = f32(HALF * (a[p][p] - a[q][q]))
    sigma = ONE if mu >= ZERO else -ONE
    omega_ext = (sigma * lam) / sqrt(lam * lam + mu * mu)
    omega = f32(omega_ext)
    s_ext = omega_ext / sqrt(sqrt(ONE - omega * omega) * TWO + TWO)
    s = f32(s_ext)
    c = f32(sqrt(ONE - s_ext * s))
    if trace is not None:
        trace.rotations.append((p, q, c, s))
    for i in range(1, n + 1):
        if i != p and i != q:
            t1 = f32(a[p][i] * c - a[q][i] * s)
            t2 = f32(a[p][i] * s + a[q][i] * c)
            a[p][i] = t1
            a[q][i] = t2
        t1 = f32(v[i][p] * c - v[i][q] * s)
        t2 = f32(v[i][p] * s + v[i][q] * c)
        v[i][p] = t1
        v[i][q] = t2
    app, aqq, apq = a[p][p], a[q][q], a[p][q]
    cc = c * c
    ss = s * s
    a[p][p] = f32(app * cc + aqq * ss - ((TWO * apq) * s) * c)
    a[q][q] = f32(app * ss + aqq * cc + ((TWO * apq) * s) * c)
    a[p][q] = f32(((app - aqq) * s) * c + apq * (cc - ss))
    a[q][p] = a[p][q]
    for i in range(1, n + 1):
        a[i][p] = a[p][i]
        a[i][q] = a[q][i]


def report_roots(con, st):
    n = st.dimension
    con.write(REPORT_OPENING)
    for i in range(1, n + 1):
        con.pause()
        con.write(ROOT_LAYOUT, [i, st.a[i][i]])
        con.write(HEADING_LAYOUT, [i])
        for k in range(1, n + 1):
            con.write(COMPONENT_LAYOUT, [k, i, st.v[k][i]])


def run(con):
    st = Storage()
    read_element_matrix(con, st)
    threshold_jacobi(st)
    report_roots(con, st)
    con.close()
