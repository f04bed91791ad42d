"""A stand-in for the live-wallpaper host program (standard library only):
binds 127.0.0.1 on a free port, prints "port N", then follows one command a
line from stdin and prints what it saw.

Usage: wallpaper_host_peer.py HEADER MODE PORT (all three ignored)
Commands:
  accept        wait for the game's connection; prints "accepted"
  read          one packet; prints "raw <hex of the whole packet>" and
                "text <its JSON text>"
  send TEXT     one packet holding TEXT
  sendraw HEX   the bytes as they are
"""
import socket
import struct
import sys

listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", 0))
listener.listen(2)
listener.settimeout(60)
print("port", listener.getsockname()[1], flush=True)
conn = None


def read_exact(n):
    data = b""
    while len(data) < n:
        chunk = conn.recv(n - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


for line in sys.stdin:
    command, _, rest = line.rstrip("\n").partition(" ")
    try:
        if command == "accept":
            if conn is not None:
                conn.close()
            conn, _ = listener.accept()
            conn.settimeout(60)
            print("accepted", flush=True)
        elif command == "read":
            head = read_exact(4)
            body = read_exact(struct.unpack("<i", head)[0])
            print("raw", (head + body).hex(), flush=True)
            print("text", body.decode(), flush=True)
        elif command == "send":
            body = rest.encode()
            conn.sendall(struct.pack("<i", len(body)) + body)
            print("sent", flush=True)
        elif command == "sendraw":
            conn.sendall(bytes.fromhex(rest))
            print("sent", flush=True)
    except (EOFError, OSError) as error:
        print("error", type(error).__name__, flush=True)
