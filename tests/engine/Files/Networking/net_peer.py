"""Peers of the network tests: plain TCP, WebSocket and UDP clients written
with the standard library only. The protocol's constants are read from the
engine's header, so the two sides cannot drift apart.

Usage: net_peer.py HEADER MODE PORT [ARGS...]; prints one result per line."""
import base64
import hashlib
import os
import re
import socket
import struct
import sys
import time
import zlib

HEADER, MODE, PORT = sys.argv[1], sys.argv[2], int(sys.argv[3])
ARGS = sys.argv[4:]
TEXT = open(HEADER).read()


def const(name):
    return int(re.search(r"\b%s = (0x[0-9A-Fa-f]+|\d+)" % name, TEXT).group(1), 0)


MAGIC = const("kPacketMagic")
ANSWER = struct.pack("<IIII", const("kAnswerWordA"), const("kAnswerWordB"), 16, 0)
REPLY = struct.pack("<III", const("kReplyWordA"), const("kReplyWordB"), 12)
GREETING = b"QV:Studio-Connect\0"


def framed(payload):
    return struct.pack("<III", MAGIC, 12, len(payload)) + payload


def read_exact(s, n):
    data = b""
    while len(data) < n:
        chunk = s.recv(n - len(data))
        if not chunk:
            return data
        data += chunk
    return data


def closed(s):
    """True when the engine closes the connection (EOF or reset)."""
    s.settimeout(30)
    try:
        while True:
            chunk = s.recv(4096)
            if not chunk:
                return True
    except ConnectionResetError:
        return True
    except socket.timeout:
        return False


def connect():
    s = socket.create_connection(("127.0.0.1", PORT), timeout=30)
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return s


def login(s):
    greeting = read_exact(s, 18)
    print("greeting", "ok" if greeting == GREETING else repr(greeting))
    s.sendall(ANSWER)
    reply = read_exact(s, 12)
    print("reply", "ok" if reply == REPLY else repr(reply))


# ---- WebSocket -------------------------------------------------------------

def ws_frame(opcode, payload, fin=True, mask=True, rsv=0):
    head = bytes([(0x80 if fin else 0) | rsv | opcode])
    n = len(payload)
    m = 0x80 if mask else 0
    if n <= 125:
        head += bytes([m | n])
    elif n < 65536:
        head += bytes([m | 126]) + struct.pack(">H", n)
    else:
        head += bytes([m | 127]) + struct.pack(">Q", n)
    if not mask:
        return head + payload
    key = os.urandom(4)
    return head + key + bytes(b ^ key[i % 4] for i, b in enumerate(payload))


def ws_read(s):
    b0, b1 = read_exact(s, 2)
    n = b1 & 0x7F
    if n == 126:
        n = struct.unpack(">H", read_exact(s, 2))[0]
    elif n == 127:
        n = struct.unpack(">Q", read_exact(s, 8))[0]
    return b0, read_exact(s, n)


def ws_upgrade(s, upgrade_name="Upgrade"):
    key = base64.b64encode(os.urandom(16)).decode()
    request = ("GET /chat HTTP/1.1\r\nHost: 127.0.0.1\r\n%s: websocket\r\n"
               "Connection: keep-alive, Upgrade\r\nSec-WebSocket-Key: %s\r\n"
               "Sec-WebSocket-Version: 13\r\n\r\n" % (upgrade_name, key))
    s.sendall(request.encode())
    answer = b""
    while b"\r\n\r\n" not in answer:
        chunk = s.recv(1)
        if not chunk:
            return None
        answer += chunk
    expected = base64.b64encode(hashlib.sha1((key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").encode()).digest())
    return answer, expected


def ws_login(s):
    answer, expected = ws_upgrade(s)
    print("status", answer.split(b"\r\n")[0].decode())
    print("accept", "ok" if b"Sec-WebSocket-Accept: " + expected + b"\r\n" in answer else "bad")
    b0, greeting = ws_read(s)
    print("greeting", hex(b0), "ok" if greeting == GREETING else repr(greeting))
    s.sendall(ws_frame(2, ANSWER))
    b0, reply = ws_read(s)
    print("reply", "ok" if reply == REPLY else repr(reply))


if MODE == "login":
    s = connect()
    login(s)
    # Two packets in one write, then one a byte at a time.
    s.sendall(framed(b"first") + framed(b"second"))
    for byte in framed(b"dribbled"):
        s.sendall(bytes([byte]))
        time.sleep(0.002)
    s.sendall(framed(b""))
    # Wait for the engine's own packet, then leave.
    head = read_exact(s, 12)
    magic, size, n = struct.unpack("<III", head)
    print("engine sent", read_exact(s, n).decode())
    s.close()
elif MODE == "badlogin":
    s = connect()
    read_exact(s, 18)
    s.sendall(struct.pack("<IIII", 1, 2, 16, 0))
    print("closed", closed(s))
elif MODE == "refused":
    s = connect()
    print("got", read_exact(s, 6).decode())
    print("closed", closed(s))
elif MODE == "hold":
    # Logs in and stays until its standard input closes.
    s = connect()
    login(s)
    sys.stdout.flush()
    sys.stdin.read()
elif MODE == "ws":
    s = connect()
    ws_login(s)
    packet = framed(b"A" * 10 + b"B" * 20 + b"C" * 30)
    s.sendall(ws_frame(2, packet[:10], fin=False))
    s.sendall(ws_frame(9, b"ping!"))
    b0, pong = ws_read(s)
    print("pong", hex(b0), pong.decode())
    s.sendall(ws_frame(0, packet[10:40], fin=False))
    s.sendall(ws_frame(0, packet[40:], fin=True))
    s.sendall(ws_frame(1, framed(b"text message")))
    b0, message = ws_read(s)
    print("engine sent", hex(b0), message[12:].decode())
    s.sendall(ws_frame(8, struct.pack(">H", 1000)))
    s.close()
elif MODE == "wslower":
    s = connect()
    result = ws_upgrade(s, "upgrade")
    print("closed", result is None or closed(s))
elif MODE == "wsbad":
    bad = {
        "reserved": ws_frame(2, b"x", rsv=0x40),
        "opcode": ws_frame(3, b"x"),
        "bigcontrol": ws_frame(9, b"p" * 126),
        "fragmentedcontrol": ws_frame(9, b"p", fin=False),
        "unmasked": ws_frame(2, b"x", mask=False),
        "toplength": bytes([0x82, 0xFF]) + struct.pack(">Q", 1 << 63) + b"kkkk",
        # Two fragments under the connection's 4 MiB limit, joined over it.
        "overlimit": ws_frame(2, b"z" * 2500000, fin=False) + ws_frame(0, b"z" * 2500000, fin=True),
    }[ARGS[0]]
    s = connect()
    ws_login(s)
    sys.stdout.flush()
    s.sendall(bad)
    print("closed", closed(s))
elif MODE == "silent":
    # Connects and says nothing: the engine must give up on the login.
    s = connect()
    print("closed", closed(s))
elif MODE == "halfclose":
    s = connect()
    login(s)
    s.shutdown(socket.SHUT_WR)
    print("closed", closed(s))
elif MODE == "reset":
    s = connect()
    login(s)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    s.close()
    print("reset sent")
elif MODE == "rely":
    # Reliable UDP against the engine's socket on PORT.
    u = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    u.bind(("127.0.0.1", 0))
    u.settimeout(30)
    print("port", u.getsockname()[1])
    sys.stdout.flush()

    def datagram(kind, seq, body):
        rest = struct.pack("<BxxxI", kind, seq) + body
        return struct.pack("<I", zlib.crc32(rest) ^ 0xFFFFFFFF) + rest

    print("vector", hex(zlib.crc32(struct.pack("<BxxxI", 1, 2)) ^ 0xFFFFFFFF))
    sys.stdout.flush()
    step = sys.stdin.readline().strip()
    while step:
        if step == "damaged":
            good = datagram(1, 7, b"payload")
            u.sendto(good[:-1] + b"X", ("127.0.0.1", PORT))
        elif step == "resend":
            u.sendto(datagram(1, 7, b"payload"), ("127.0.0.1", PORT))
        elif step == "twice":
            u.sendto(datagram(1, 8, b"again"), ("127.0.0.1", PORT))
            u.sendto(datagram(1, 8, b"again"), ("127.0.0.1", PORT))
        elif step == "many":
            for seq in range(100, 354):
                u.sendto(datagram(1, seq, b"m"), ("127.0.0.1", PORT))
        elif step == "short":
            u.sendto(b"\x01\x02\x03", ("127.0.0.1", PORT))
        elif step in ("recv", "recvdata"):
            data, _ = u.recvfrom(65536)
            while step == "recvdata" and data[4] != 1:
                data, _ = u.recvfrom(65536)
            crc_ok = struct.unpack("<I", data[:4])[0] == zlib.crc32(data[4:]) ^ 0xFFFFFFFF
            kind, seq = struct.unpack("<BxxxI", data[4:12])
            body = data[12:]
            if kind == 2:
                print("ack", crc_ok, len(body) // 4, sorted(struct.unpack("<%dI" % (len(body) // 4), body))[:1])
            else:
                print("data", crc_ok, seq, body.decode())
        elif step.startswith("ack "):
            seq = int(step[4:])
            u.sendto(datagram(2, 5000 + seq, struct.pack("<I", seq)), ("127.0.0.1", PORT))
        print("done", step)
        sys.stdout.flush()
        step = sys.stdin.readline().strip()
