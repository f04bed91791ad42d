"""The independent model of the request signature: hashlib's SHA-256 and
hmac's HMAC-SHA256. Each argument is one case; the output has one line per
case, in order:

    sha256:<hex bytes>            the hexadecimal digest of the bytes
    hmac:<hex key>:<hex message>  the Base64 text of the HMAC of the message under the key
    b64:<hex bytes>               the Base64 text of the bytes
"""

import base64
import hashlib
import hmac
import sys

for case in sys.argv[1:]:
    kind, _, rest = case.partition(":")
    if kind == "sha256":
        print(hashlib.sha256(bytes.fromhex(rest)).hexdigest())
    elif kind == "hmac":
        key, _, message = rest.partition(":")
        digest = hmac.new(bytes.fromhex(key), bytes.fromhex(message), hashlib.sha256).digest()
        print(base64.b64encode(digest).decode())
    elif kind == "b64":
        print(base64.b64encode(bytes.fromhex(rest)).decode())
    else:
        sys.exit("unknown case " + case)
