"""The component id's digest, independently: MD5 of the salt phrase and the
value's text, as 32 lowercase hexadecimal digits (argument 1: the text)."""
import hashlib
import sys

SALT = "Tumbo; maybe Tumbo; which one, we wonder?"
print(hashlib.md5((SALT + sys.argv[1]).encode("utf-8")).hexdigest(), end="")
