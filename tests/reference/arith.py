# Exact emulation of the two precisions the programs compute in.
#
# A value is held exactly as m * 2**e (m, e integers).  Every arithmetic
# operation between two values rounds its exact result to a 64-bit
# significand, round to nearest even, as the extended format of the
# formulas does; f32() rounds a value to single precision (24-bit
# significand, subnormals, nearest even), as every store does.  Nothing
# here uses binary floating point, so the results do not depend on the
# machine the model runs on.

from fractions import Fraction
import math

EXT_BITS = 64
F32_BITS = 24
F32_LSB_MIN = -149          # exponent of the smallest subnormal
F32_MAX_EXP = 128           # 2**128 is the first magnitude that overflows


class Overflow(Exception):
    pass


def _round(m, e, bits, lsb_min=None):
    """Round the exact value m * 2**e to `bits` significant bits."""
    if m == 0:
        return 0, 0
    neg = m < 0
    a = -m if neg else m
    shift = a.bit_length() - bits
    if lsb_min is not None and e + shift < lsb_min:
        shift = lsb_min - e
    if shift > 0:
        q = a >> shift
        r = a - (q << shift)
        half = 1 << (shift - 1)
        if r > half or (r == half and (q & 1)):
            q += 1
        a = q
        e += shift
    if a == 0:
        return 0, 0
    # keep the representation small
    tz = (a & -a).bit_length() - 1
    if tz:
        a >>= tz
        e += tz
    return (-a if neg else a), e


class X:
    """An exact binary value; arithmetic rounds to the extended format."""

    __slots__ = ('m', 'e')

    def __init__(self, m=0, e=0):
        self.m = m
        self.e = e

    # -- exact helpers -------------------------------------------------
    @staticmethod
    def _exact_add(a, b):
        if a.m == 0:
            return b.m, b.e
        if b.m == 0:
            return a.m, a.e
        e = min(a.e, b.e)
        return (a.m << (a.e - e)) + (b.m << (b.e - e)), e

    def fraction(self):
        if self.e >= 0:
            return Fraction(self.m << self.e)
        return Fraction(self.m, 1 << -self.e)

    # -- extended arithmetic -------------------------------------------
    def __add__(self, o):
        return X(*_round(*X._exact_add(self, _x(o)), EXT_BITS))

    __radd__ = __add__

    def __sub__(self, o):
        return X(*_round(*X._exact_add(self, -_x(o)), EXT_BITS))

    def __rsub__(self, o):
        return _x(o) - self

    def __mul__(self, o):
        o = _x(o)
        return X(*_round(self.m * o.m, self.e + o.e, EXT_BITS))

    __rmul__ = __mul__

    def __truediv__(self, o):
        o = _x(o)
        return X(*_divide(self.m, self.e, o.m, o.e, EXT_BITS))

    def __rtruediv__(self, o):
        return _x(o) / self

    def __neg__(self):
        return X(-self.m, self.e)

    def __abs__(self):
        return X(abs(self.m), self.e)

    # -- exact comparisons ---------------------------------------------
    def _cmp(self, o):
        m, _ = X._exact_add(self, -_x(o))
        return (m > 0) - (m < 0)

    def __lt__(self, o):
        return self._cmp(o) < 0

    def __le__(self, o):
        return self._cmp(o) <= 0

    def __gt__(self, o):
        return self._cmp(o) > 0

    def __ge__(self, o):
        return self._cmp(o) >= 0

    def __eq__(self, o):
        return self._cmp(o) == 0

    def __ne__(self, o):
        return self._cmp(o) != 0

    def __hash__(self):
        return hash(self.fraction())

    def is_zero(self):
        return self.m == 0

    def __repr__(self):
        return 'X(%r)' % float(self.fraction())


def _x(v):
    if isinstance(v, X):
        return v
    if isinstance(v, int):
        return X(*_round(v, 0, EXT_BITS))
    raise TypeError('operand %r' % (v,))


def _divide(ma, ea, mb, eb, bits, lsb_min=None):
    if mb == 0:
        raise ZeroDivisionError
    if ma == 0:
        return 0, 0
    neg = (ma < 0) != (mb < 0)
    a, b = abs(ma), abs(mb)
    k = max(0, bits + 3 + b.bit_length() - a.bit_length())
    q, r = divmod(a << k, b)
    q = (q << 1) | (1 if r else 0)      # sticky bit
    m, e = _round(-q if neg else q, ea - eb - k - 1, bits, lsb_min)
    return m, e


def sqrt(v):
    """Square root rounded once to the extended format."""
    v = _x(v)
    if v.m == 0:
        return X(0, 0)
    if v.m < 0:
        raise ValueError('square root of a negative value')
    m, e = v.m, v.e
    if e & 1:
        m <<= 1
        e -= 1
    k = max(0, (2 * (EXT_BITS + 3) - m.bit_length() + 1) // 2)
    m <<= 2 * k
    e -= 2 * k
    r = math.isqrt(m)
    r2 = (r << 1) | (1 if r * r != m else 0)
    return X(*_round(r2, e // 2 - 1, EXT_BITS))


def _overflows(m, e):
    return m != 0 and abs(m).bit_length() - 1 + e >= F32_MAX_EXP


def f32(v):
    """Round to single precision, as a store does."""
    v = _x(v)
    m, e = _round(v.m, v.e, F32_BITS, F32_LSB_MIN)
    if _overflows(m, e):
        raise Overflow()
    return X(m, e)


def f32_of_fraction(q):
    """The single-precision value nearest to the exact rational q."""
    q = Fraction(q)
    if q == 0:
        return X(0, 0)
    m, e = _divide(q.numerator, 0, q.denominator, 0, F32_BITS, F32_LSB_MIN)
    if _overflows(m, e):
        raise Overflow()
    return X(m, e)


def f32_const(text):
    """A single-precision constant written as a decimal literal."""
    return f32_of_fraction(Fraction(text))


def from_int(n):
    """Conversion of an integer to single precision."""
    return f32(X(n, 0))


def bits_of(v):
    """The IEEE single-precision bit pattern of a stored value."""
    import struct
    v = f32(v)
    return struct.unpack('<I', struct.pack('<f', float(v.fraction())))[0]
