#!/usr/bin/env python3
"""The cash-out's payout of a bank, written from its rules.

The share of each pickup is the bank divided by its base-1.4 logarithm,
rounded to the nearest integer with ties to the even one (a bank of 1 has a
logarithm of 0 and an infinite share). Pickups leave while the bank is above
0.5, each carrying the share or what is left if that is less.

For each bank given on the command line, prints one line:
    <bank> <share> <amount of pickup 1> <amount of pickup 2> ...
with the share as "inf" when infinite.
"""

import math
import sys


def share(bank):
    d = math.log(bank) / math.log(1.4)
    if d == 0:
        return math.inf
    return float(round(bank / d))


def pickups(bank, each):
    out = []
    while bank > 0.5:
        amt = min(each, bank)
        out.append(amt)
        bank -= amt
    return out


def text(v):
    if math.isinf(v):
        return "inf"
    return "%d" % v if v == int(v) else repr(v)


def main():
    for arg in sys.argv[1:]:
        bank = float(arg)
        each = share(bank)
        print(" ".join([text(bank), text(each)] + [text(a) for a in pickups(bank, each)]))


if __name__ == "__main__":
    main()
