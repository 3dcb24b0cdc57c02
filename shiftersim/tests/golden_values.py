#!/usr/bin/env python3
"""Independent reckoning of the golden values in shiftersim's tests.

Written from the formulas as the simulator states them, not from its code:
every operation is rounded to the 80-bit extended format (64-bit mantissa,
round to nearest even), as x87 arithmetic does; sine and cosine are computed
to 200 bits of the extended argument and then rounded once. Prints each value
as printf("%La") does, so that the tests can hold the bits.

    python3 shiftersim/tests/golden_values.py [--all]

--all prints every step of every wave at 0, 7, 33 and 90 degrees as
"wave degrees i input u v m" for a comparison with the traces files.
"""
import sys

from mpmath import mp, mpf

mp.prec = 64


def ext(x):
    """x rounded to extended."""
    return +mpf(x)


def sin(x):
    with mp.workprec(200):
        r = mp.sin(x)
    return +r


def cos(x):
    with mp.workprec(200):
        r = mp.cos(x)
    return +r


PI = ext("3.14159265358979323851")
TWO_PI = ext("6.28318530717958647703")
W1 = ext("0.125663706143591729535")
W3 = ext("0.376991118430775188605")
W5 = ext("0.628318530717958647703")
N = 35
NUM = [10427, 3466, 2067, 1464, 1125, 908, 755, 641, 552, 481, 423, 373, 331, 295, 263, 235, 210,
       187, 167, 149, 133, 118, 105, 93, 81, 71, 62, 54, 47, 40, 34, 29, 24, 20, 47]
SHIFT90 = [ext(n) / 16384 for n in NUM]
ZERO = [c if k % 2 == 0 else -c for k, c in enumerate(SHIFT90)]


def wave(w):
    g = mpf(0)
    out = []
    for i in range(301):
        x = mpf(i)
        if w == 0:
            s = mpf(1 if i == 50 else 0)
        elif w == 1:
            s = mpf(0 if i % 50 <= 25 else 1)
        elif w == 2:
            s = sin(((x - 100) * PI) * ext("0.05"))
        elif w == 3:
            g = g + ext("0.0625") if (i + 16) % 64 < 32 else g - ext("0.0625")
            s = g
        elif w == 4:
            s = sin((x * PI) * (x / 2000))
        elif w == 5:
            t = x - 100
            s = (cos(t * W1) - ext("0.195") * cos(t * W3)) + ext("0.0325") * cos(t * W5)
        else:
            s = mpf(0)
        out.append(s)
    return out


def steps(w, degrees):
    xs = wave(w)
    theta = (mpf(degrees) * TWO_PI) / 360
    c, s = cos(theta), sin(theta)
    sample = lambda j: xs[j] if 0 <= j <= 300 else mpf(0)
    rows = []
    for i in range(301):
        d = i - N
        u = mpf(0)
        for k in range(N):
            u = u + (sample(d - k) + sample(d + 1 + k)) * ZERO[k]
        v = mpf(0)
        for k in range(N):
            v = v + (sample(d - k) - sample(d + 1 + k)) * SHIFT90[k]
        rows.append((xs[i], u, v, u * c + v * s))
    return rows, theta


def la(x):
    """printf("%La") of an extended value."""
    if x == 0:
        return "0x0p+0"
    sign = "-" if x < 0 else ""
    man, e = mp.frexp(abs(x))  # x = man * 2^e, 0.5 <= man < 1
    m = int(man * 2**64)  # 64 bits, leading bit set
    digits = "%016x" % m
    frac = digits[1:].rstrip("0")
    return "%s0x%s%sp%+d" % (sign, digits[0], "." + frac if frac else "", e - 4)


if __name__ == "__main__":
    if "--all" in sys.argv:
        for w in range(6):
            for deg in (0, 7, 33, 90):
                rows, _ = steps(w, deg)
                for i, r in enumerate(rows):
                    print(w, deg, i, *(la(v) for v in r))
        sys.exit()
    for deg in (7, 33):
        print("theta(%d) = %s" % (deg, la(steps(-1, deg)[1])))
    for w, deg, picks in ((2, 0, (0, 110, 130)), (4, 0, (10, 150, 300)), (5, 0, (96, 104, 200)),
                          (4, 0, (69, 150, 300)), (2, 7, (150,)), (2, 33, (150, 300))):
        rows, _ = steps(w, deg)
        for i in picks:
            x, u, v, m = rows[i]
            print("wave %d at %d, step %d: input %s u %s v %s m %s" % (w, deg, i, la(x), la(u),
                                                                     la(v), la(m)))
