"""The text of a time value: minutes, seconds and hundredths of a time in
microseconds. Infinity gives " inf", NaN " NaN" (negative infinity "-inf",
the game's choice for a value without digits). Otherwise, with division that
truncates toward zero (a real first cut to a whole number): ms = t div 1000,
s = ms div 1000, m = s div 60; hundredths = (ms div 10) mod 100, seconds =
s mod 60, minutes = m mod 100, the remainder taking the dividend's sign.
Each is written as a whole number right-aligned in two characters; in the
seconds and hundredths the first space becomes "0".

Reads one time a line on standard input ("inf", "-inf", "nan" or a number)
and prints its text between brackets, one a line.
"""

import math
import sys


def tdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def tmod(a, b):
    return a - b * tdiv(a, b)


def two(n, zero_padded):
    text = "%2d" % n
    return text.replace(" ", "0", 1) if zero_padded else text


def text_of(word):
    t = float(word)
    if math.isinf(t):
        return " inf" if t > 0 else "-inf"
    if math.isnan(t):
        return " NaN"
    t = int(t)
    ms = tdiv(t, 1000)
    s = tdiv(ms, 1000)
    m = tdiv(s, 60)
    return "%s:%s:%s" % (two(tmod(m, 100), False), two(tmod(s, 60), True), two(tmod(tdiv(ms, 10), 100), True))


for line in sys.stdin:
    if line.strip():
        print("[%s]" % text_of(line.strip()))
