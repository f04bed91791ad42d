"""A WebSocket server peer of the network tests (standard library only): it
binds 127.0.0.1 on a free port, prints "port N", serves one connection as its
mode says and prints what it saw, one result per line.

Usage: ws_server_peer.py HEADER MODE PORT [tls CERT KEY]
HEADER and PORT are taken for the shape of the peers' command line and
ignored. Modes:
  chat       upgrade, send a text and a binary message, read three client
             frames, then on the line "close" from stdin close and read the echo
  refuse     answer 200 with a two-line body
  badaccept  answer 101 with a wrong accept value
  garbage    send bytes that are no status line before a correct 101
  stall      read the request and never answer
  frame:K    upgrade, then send the bad frame K (masked, reserved, topbit,
             overlimit) and report the client's close
  echo       upgrade, then send every message back until the client closes
"""
import base64
import hashlib
import os
import socket
import ssl
import struct
import sys

MODE = sys.argv[2]
TLS = sys.argv[4:7] if len(sys.argv) > 4 and sys.argv[4] == "tls" else None
GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


def say(*words):
    print(*words, flush=True)


def read_exact(s, n):
    data = b""
    while len(data) < n:
        chunk = s.recv(n - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def server_frame(first, payload, length=None):
    n = len(payload) if length is None else length
    if n <= 125:
        head = bytes([first, n])
    elif n < 65536:
        head = bytes([first, 126]) + struct.pack(">H", n)
    else:
        head = bytes([first, 127]) + struct.pack(">Q", n)
    return head + payload


def client_frame(s):
    """One client frame: (first byte, masked, key, unmasked payload)."""
    b0, b1 = read_exact(s, 2)
    n = b1 & 0x7F
    if n == 126:
        n = struct.unpack(">H", read_exact(s, 2))[0]
    elif n == 127:
        n = struct.unpack(">Q", read_exact(s, 8))[0]
    masked = bool(b1 & 0x80)
    key = read_exact(s, 4) if masked else b"\0\0\0\0"
    data = read_exact(s, n)
    return b0, masked, key, bytes(b ^ key[i % 4] for i, b in enumerate(data))


def read_request(s):
    request = b""
    while b"\r\n\r\n" not in request:
        chunk = s.recv(4096)
        if not chunk:
            raise EOFError
        request += chunk
    lines = request.split(b"\r\n\r\n")[0].decode().split("\r\n")
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    return lines[0], headers


def accept_value(key):
    return base64.b64encode(hashlib.sha1((key + GUID).encode()).digest()).decode()


def upgrade(s, headers, accept=None):
    s.sendall(("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Accept: %s\r\n\r\n" % (accept or accept_value(headers["sec-websocket-key"]))).encode())


def report_close(s):
    """Reads client frames until its close; prints the close's code."""
    while True:
        b0, masked, _, payload = client_frame(s)
        if b0 & 0x0F == 8:
            code = struct.unpack(">H", payload[:2])[0] if len(payload) >= 2 else 1005
            say("echo", code, "masked" if masked else "unmasked")
            return


def serve(s):
    line, headers = read_request(s)
    say("request", line)
    for name in ("host", "user-agent", "sec-websocket-version", "sec-websocket-protocol"):
        say("header", name, headers.get(name, "-"))
    key = headers.get("sec-websocket-key", "")
    say("key", "ok" if len(base64.b64decode(key + "==")) == 16 else "bad")
    if MODE == "refuse":
        body = b"line one\nline two\n"
        s.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
        return
    if MODE == "badaccept":
        upgrade(s, headers, accept=base64.b64encode(b"\0" * 20).decode())
        return
    if MODE == "garbage":
        s.sendall(b"\x00\xffnot http\r\n\r\n")
        upgrade(s, headers)
        return
    if MODE == "stall":
        sys.stdin.read()
        return
    upgrade(s, headers)
    if MODE.startswith("frame:"):
        kind = MODE[6:]
        frame = {
            "masked": bytes([0x81, 0x82, 1, 2, 3, 4, 0x69 ^ 1, 0x69 ^ 2]),
            "reserved": bytes([0xC1, 2]) + b"hi",
            "topbit": bytes([0x82, 127, 0x80, 0, 0, 0, 0, 0, 0, 2]) + b"hi",
            "overlimit": server_frame(0x82, b"", length=4096),
        }[kind]
        s.sendall(frame)
        report_close(s)
        return
    if MODE == "echo":
        while True:
            b0, masked, _, payload = client_frame(s)
            if b0 & 0x0F == 8:
                s.sendall(server_frame(0x88, payload[:2]))
                return
            s.sendall(server_frame(0x80 | (b0 & 0x0F), payload))
    # chat
    s.sendall(server_frame(0x81, b"hello") + server_frame(0x82, b"\x00\x01\x02"))
    keys = []
    for _ in range(3):
        b0, masked, key, payload = client_frame(s)
        keys.append(key)
        say("frame", b0, "masked" if masked else "unmasked", payload.hex())
    say("keys", "fresh" if len(set(keys)) == len(keys) else "repeated")
    if sys.stdin.readline().strip() == "close":
        s.sendall(server_frame(0x88, struct.pack(">H", 1000) + b"bye"))
        report_close(s)


def main():
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    say("port", listener.getsockname()[1])
    listener.settimeout(60)
    conn, _ = listener.accept()
    conn.settimeout(60)
    if TLS:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(TLS[1], TLS[2])
        try:
            conn = context.wrap_socket(conn, server_side=True)
        except (ssl.SSLError, OSError) as error:
            say("tls refused", type(error).__name__)
            return
        say("tls", "up")
    try:
        serve(conn)
    except (EOFError, ConnectionError):
        say("eof")
    say("done")
    sys.stdin.read()  # stays until the test lets it go


main()
