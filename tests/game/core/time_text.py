"""The text of a time value: minutes, seconds and hundredths of a time in
microseconds, by the steps of the game's time text. Infinity gives " inf",
NaN " NaN" (negative infinity "-inf", the game's choice for a value without
digits). Otherwise, with the script's div (the value cut to a whole number,
divided, the quotient cut toward zero) and its mod on reals (the remainder
of fmod, which keeps the dividend's sign, so -0 for a negative multiple):
ms = t div 1000, s = ms div 1000, m = s div 60; hundredths = (ms div 10)
mod 100, seconds = s mod 60, minutes = m mod 100. Each is written as
printf's "%2.0f" does (right-aligned in two characters); in the seconds and
hundredths the first space becomes "0".

Takes the times as arguments ("inf", "-inf", "nan" or a number) and prints
the text of each between brackets, one a line.
"""

import math
import sys


def tdiv(a, b):
    a = int(a)
    q = abs(a) // abs(b)
    return float(q if (a >= 0) == (b >= 0) else -q)


def two(n, zero_padded):
    text = "%2.0f" % n
    return text.replace(" ", "0", 1) if zero_padded else text


def text_of(word):
    t = float(word)
    if math.isinf(t):
        return " inf" if t > 0 else "-inf"
    if math.isnan(t):
        return " NaN"
    ms = tdiv(t, 1000)
    s = tdiv(ms, 1000)
    m = tdiv(s, 60)
    return "%s:%s:%s" % (two(math.fmod(m, 100), False), two(math.fmod(s, 60), True),
                         two(math.fmod(tdiv(ms, 10), 100), True))


for word in sys.argv[1:]:
    print("[%s]" % text_of(word))
