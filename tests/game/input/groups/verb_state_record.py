"""The verb state record as an independent packer writes it.

Arguments: one per verb, "prevHeld,valueRaw,valueClamp,framesSince" with
framesSince a real that may be inf or nan. Prints the record's bytes in hex.

The record: the header text "<PWP" ended by a zero byte, the verb count as
an unsigned 16-bit integer, per verb a one-byte truth value, two 32-bit
floats and a signed 32-bit integer, then the footer ">" and a zero byte,
all little-endian. The integer is the real truncated toward zero to 64 bits
(a value with no 64-bit integer, infinite or not a number, is the lowest
one) and cut to its low 32 bits.
"""
import math
import struct
import sys


def low32(real):
    if math.isfinite(real) and -2.0**63 <= real < 2.0**63:
        whole = int(real)
    else:
        whole = -2**63
    bits = whole & 0xFFFFFFFF
    return bits - 2**32 if bits >= 2**31 else bits


verbs = [field.split(",") for field in sys.argv[1:]]
record = struct.pack("<5sH", b"<PWP", len(verbs))
for prev, raw, clamp, since in verbs:
    record += struct.pack("<?ffi", prev == "1", float(raw), float(clamp), low32(float(since)))
record += struct.pack("<2s", b">")
print(record.hex())
