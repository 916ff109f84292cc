#!/usr/bin/env python3
"""An independent model of the cyclic Jacobi diagonaliser in exact rational arithmetic.

Every operation is carried out exactly and then rounded to nearest-even at the points the
diagonaliser rounds: to a 64-bit significand (the x87 extended type) inside a formula, and to
a 24-bit significand (float) where a value is stored. Square roots are rounded correctly to 64
bits. It prints, as hexadecimal floats, the eigenvalues and eigenvector columns that
jacobi_test.cpp expects bit for bit.

    python3 tests/pinet/jacobi_oracle.py
"""
from fractions import Fraction
from math import isqrt
import struct


def round_to(x, bits, min_exponent):
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    x = abs(x)
    exponent = x.numerator.bit_length() - x.denominator.bit_length()
    while Fraction(2) ** exponent > x:
        exponent -= 1
    while Fraction(2) ** (exponent + 1) <= x:
        exponent += 1
    unit = Fraction(2) ** (max(exponent, min_exponent) - bits + 1)
    scaled = x / unit
    whole = scaled.numerator // scaled.denominator
    rest = scaled - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    return sign * whole * unit


def extended(x):
    return round_to(x, 64, -16382)


def single(x):
    return round_to(x, 24, -126)


def extended_sqrt(x):
    if x == 0:
        return Fraction(0)
    guess = extended(Fraction(isqrt(x.numerator * 4**200 // x.denominator), 2**200))
    unit = Fraction(2) ** (guess.numerator.bit_length() - guess.denominator.bit_length() - 64)
    for step in range(-4, 5):
        y = guess + step * unit
        if y > 0 and (y - unit / 2) ** 2 <= x < (y + unit / 2) ** 2:
            return y
    raise ArithmeticError("no correctly rounded square root found")


def nearest_float(value):
    return Fraction(struct.unpack("f", struct.pack("f", value))[0])


def diagonalise(order, diagonal, couplings, threshold=1.0e-16):
    """diagonal: order values; couplings: {(i, j): value} with 1 <= i < j <= order."""
    threshold = nearest_float(threshold)
    e = [nearest_float(v) for v in diagonal]
    lower = {(j, i): Fraction(0) for j in range(order) for i in range(j)}
    for (i, j), value in couplings.items():
        lower[(j - 1, i - 1)] = nearest_float(value)
    v = [[Fraction(int(r == c)) for c in range(order)] for r in range(order)]

    def pair(k, l):
        return (k, l) if k > l else (l, k)

    while True:
        sweep_maximum = Fraction(0)
        for j in range(1, order):
            for i in range(j):
                dj, di, a = e[j], e[i], lower[(j, i)]
                q = single(a * a)
                if a * a > sweep_maximum:
                    sweep_maximum = q
                if not q > threshold:
                    continue
                d = single(extended(dj - di))
                g = Fraction(2)
                if d < 0:
                    g, d = Fraction(-2), -d
                r = single(extended(d + extended_sqrt(extended(d * d + 4 * q))))
                t = single(extended(g * a / r))
                cosine = extended(1 / extended_sqrt(extended(t * t + 1)))
                s = single(extended(cosine * t))
                c = single(cosine)
                for k in range(order):
                    x, y = v[k][i], v[k][j]
                    v[k][i] = single(extended(extended(c * x) - extended(s * y)))
                    v[k][j] = single(extended(extended(s * x) + extended(c * y)))
                    if k not in (i, j):
                        p, qq = lower[pair(k, i)], lower[pair(k, j)]
                        lower[pair(k, i)] = single(extended(extended(c * p) - extended(s * qq)))
                        lower[pair(k, j)] = single(extended(extended(s * p) + extended(c * qq)))
                cc, ss = extended(c * c), extended(s * s)
                two_sca = extended(extended(extended(s * c) * a) * 2)
                e[j] = single(extended(extended(extended(cc * dj) + extended(ss * di)) + two_sca))
                e[i] = single(extended(extended(extended(cc * di) + extended(ss * dj)) - two_sca))
                lower[(j, i)] = Fraction(0)
        if not sweep_maximum > threshold:
            return e, v


def show(name, order, diagonal, couplings):
    e, v = diagonalise(order, diagonal, couplings)
    print(name)
    print("  eigenvalues:", ", ".join(float(x).hex() for x in e))
    for column in range(order):
        print("  column %d:" % (column + 1), ", ".join(float(v[row][column]).hex() for row in range(order)))


if __name__ == "__main__":
    show("two atoms", 2, [0.0, 0.0], {(1, 2): -1.0})
    show("two heteroatoms", 2, [-0.5, -1.5], {(1, 2): 0.7})
    show("three-atom heterochain", 3, [-0.5, 0.0, 0.3], {(1, 2): -0.8, (1, 3): 0.1, (2, 3): -1.0})
    show("four-atom chain", 4, [0.0] * 4, {(1, 2): -1.0, (2, 3): -1.0, (3, 4): -1.0})
