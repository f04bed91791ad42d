# The secure-map device header of each machine identifier given as a hex
# argument, one line each: an independent form of the engine's rule.
import hashlib
import sys

ODD, EVEN = 0x5B, 0x3C

def header(ident: bytes) -> str:
    n = len(ident)
    p = 0 if n == 0 else ident[2 % n] % n
    byte = ident[p] if p < n else 0
    signed = byte - 256 if byte >= 128 else byte
    value = signed ^ (ODD if p % 2 else EVEN)
    tag = ("%03d" % value)[:3].encode()
    a = hashlib.sha1(ident[:p] + tag + ident[p:] + b"\0").hexdigest()
    b = hashlib.sha1(tag + b"\0").hexdigest()
    return "".join(a[8 * i:8 * i + 8] + b[8 * i:8 * i + 8] for i in range(5))

for argument in sys.argv[1:]:
    print(header(bytes.fromhex(argument)))
