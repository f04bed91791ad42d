"""A development-environment debugger written with the standard library
only: it logs in to the game's debugger server and sends the requests it is
told on standard input, one per line, printing one result line for each.

Usage: debugger_client.py HEADER PORT

Requests (hex is a byte string written as hexadecimal):
  login                   greeting, login, 12-byte reply
  cmd N HEX               request N with the payload
  raw HEX                 the bytes unchanged
  reply                   reads one reply: "reply SIZE COMMAND HEX-PAYLOAD"
  rawreply                reads magic and size: "rawreply SIZE HEX-REST"
  none                    "none" when no bytes arrive within a second
  gameinfo                command 2, its sections parsed end to end
  waitpaused              asks for updates until the game says it is paused
  where                   the paused view: "where PAUSED PC" (PC -1 outside code)
  at                      the paused view: "at WORDS PC", WORDS the running unit's
                          bytecode address in hex ("at - -" outside code)
  watch HEX               command 10 with the payload: "watch ID KIND VALUE" each
  close                   closes the connection
  closed                  "closed" once the game closes the connection
"""
import re
import socket
import struct
import sys
import time

HEADER, PORT = sys.argv[1], int(sys.argv[2])
TEXT = open(HEADER).read()


def const(name):
    return int(re.search(r"\b%s = (0x[0-9A-Fa-f]+|\d+)" % name, TEXT).group(1), 0)


MAGIC = const("kDebugPacketMagic")
TAG = const("kDebugPacketTag")
ANSWER = struct.pack("<IIII", const("kAnswerWordA"), const("kAnswerWordB"), 16, 0)
REPLY = struct.pack("<III", const("kReplyWordA"), const("kReplyWordB"), 12)
GREETING = b"QV:Studio-Connect\0"

sock = None


def say(*parts):
    print(*parts, flush=True)


def read_exact(n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            raise EOFError("connection closed after %d of %d bytes" % (len(data), n))
        data += chunk
    return data


def request(command, payload=b""):
    return struct.pack("<IIII", MAGIC, TAG, 16 + len(payload), command) + payload


def read_reply():
    head = read_exact(8)
    magic, size = struct.unpack("<II", head)
    if magic != MAGIC or size < 8:
        raise ValueError("bad reply header %08x %d" % (magic, size))
    return read_exact(size - 8), size


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, n):
        if self.at + n > len(self.data):
            raise ValueError("reply runs short at %d (+%d of %d)" % (self.at, n, len(self.data)))
        piece = self.data[self.at:self.at + n]
        self.at += n
        return piece

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def s32(self):
        return struct.unpack("<i", self.take(4))[0]

    def u64(self):
        return struct.unpack("<Q", self.take(8))[0]

    def text(self):
        n = self.u32()
        raw = self.take(n)
        if n == 0 or raw[-1] != 0:
            raise ValueError("text without its NUL at %d" % self.at)
        return raw[:-1].decode("utf-8")


def game_info():
    sock.sendall(request(2))
    body, size = read_reply()
    r = Reader(body)
    if r.u32() != 2:
        raise ValueError("not the game-info reply")
    out = {}
    tags = []
    while r.at < len(r.data):
        # The tag's letters are sent as a big-endian number in a little-endian
        # word: the bytes on the wire are reversed.
        tag = r.take(4)[::-1].decode("ascii")
        tags.append(tag)
        if tag == "VER_":
            out["version"] = r.u32()
            out["os"] = r.u32()
        elif tag == "CODE":
            n = r.u32()
            out["code"] = [(r.u32(), r.text()) for _ in range(n)]
        elif tag == "OBJ_":
            objects = []
            for _ in range(r.u32()):
                index, flags, sprite, mask, depth, parent = (r.u32() for _ in range(6))
                name = r.text()
                kinds = []
                for _ in range(15):
                    events = []
                    for _ in range(r.u32()):
                        events.append((r.u32(), r.u32(), r.u64(), r.text()))
                    kinds.append(events)
                objects.append((index, name, parent, kinds))
            out["objects"] = objects
        elif tag == "SCRT":
            scripts = []
            for _ in range(r.u32()):
                index = r.u32()
                if index != 0xFFFFFFFF:
                    r.u64()
                    r.u64()
                scripts.append((index, r.text()))
            out["scripts"] = scripts
        elif tag == "FUNC":
            builtins = [r.text() for _ in range(r.u32())]
            scripts = [(r.s32(), r.text()) for _ in range(r.s32())]
            out["functions"] = (len(builtins), scripts)
        elif tag == "CCOD":
            rooms = []
            for _ in range(r.u32()):
                name = r.text()
                code = r.u32()
                if code != 0xFFFFFFFF:
                    r.u64()
                instances = [(r.u32(), r.u64(), r.text(), r.u32()) for _ in range(r.u32())]
                rooms.append((name, code, instances))
            out["rooms"] = rooms
        elif tag == "UICC":
            out["ui"] = [(r.u32(), r.u64(), r.text(), r.u32()) for _ in range(r.u32())]
        elif tag == "TMLN":
            timelines = []
            for _ in range(r.u32()):
                name = r.text()
                moments = [(r.u32(), r.u32(), r.u64()) for _ in range(r.u32())]
                timelines.append((name, moments))
            out["timelines"] = timelines
        else:
            raise ValueError("unknown section %r" % tag)
    say("gameinfo tags", ",".join(tags))
    say("gameinfo version", out["version"], "os", out["os"])
    say("gameinfo code", ";".join("%d=%s" % c for c in out["code"]))
    for index, name, parent, kinds in out["objects"]:
        say("gameinfo object", index, name, parent, "kinds", len(kinds),
            "events", ";".join("%d/%d=%d:%s" % (k, e[0], e[1], e[3]) for k, events in enumerate(kinds) for e in events))
    say("gameinfo scripts", ";".join("%d=%s" % (i if i != 0xFFFFFFFF else -1, n) for i, n in out["scripts"]))
    say("gameinfo functions", out["functions"][0], ";".join("%d=%s" % f for f in out["functions"][1]))
    say("gameinfo rooms", ";".join("%s/%d/%d" % (n if n else "<empty>", c if c != 0xFFFFFFFF else -1, len(i))
                                  for n, c, i in out["rooms"]))
    say("gameinfo instances", ";".join("%s@%d=%d" % (name, ident, code)
                                       for _, _, instances in out["rooms"] for code, _, name, ident in instances) or "-")
    say("gameinfo ui", len(out["ui"]))
    say("gameinfo uinames", ";".join("%s@%d=%d" % (name, ident, code) for code, _, name, ident in out["ui"]) or "-")
    say("gameinfo timelines", ";".join("%s/%d" % (n, len(m)) for n, m in out["timelines"]))
    say("gameinfo end", "size", size)


def value(r):
    kind = r.u32() & 0xFFFFFF
    if kind in (0, 13):
        return kind, repr(struct.unpack("<d", r.take(8))[0])
    if kind == 1:
        return kind, r.text()
    if kind == 7:
        return kind, str(r.s32())
    if kind in (2, 3, 10, 15):
        return kind, "%x" % r.u64()
    if kind == 6:
        address = r.u64()
        return kind, "%x/%d" % (address, r.s32())
    return kind, "-"


def update(echo, flags):
    sock.sendall(request(1, struct.pack("<Ii", echo, flags)))
    body, size = read_reply()
    r = Reader(body)
    r.u32()
    paused, echoed = r.u32(), r.u32()
    samples = [struct.unpack("<f", r.take(4))[0] for _ in range(r.u32())]
    fps = r.s32()
    heap, pool = r.u32(), r.u64()
    messages = []
    for _ in range(struct.unpack("<H", r.take(2))[0]):
        kind = struct.unpack("<H", r.take(2))[0]
        messages.append("%d:%s" % (kind, r.text()))
    output = r.text()
    profile = r.data[r.at:]
    say("update", paused, echoed, len(samples), fps, "heap", "yes" if heap > 0 else "no",
        "messages", "|".join(messages) or "-", "output", repr(output), "profile", len(profile))


def wait_paused():
    while True:
        sock.sendall(request(1, struct.pack("<Ii", 7, 0)))
        body, _ = read_reply()
        if struct.unpack("<I", body[4:8])[0] == 1:
            say("paused")
            return
        time.sleep(0.005)


def where():
    sock.sendall(request(11, struct.pack("<i", 0)))
    body, _ = read_reply()
    r = Reader(body)
    r.u32()
    paused = r.u32()
    if not paused:
        say("where", 0, -1)
        return
    r.u32()
    r.u64()
    words = r.u64()
    say("where", paused, -1 if words == 0xFFFFFFFFFFFFFFFF else r.u32())


def at():
    sock.sendall(request(11, struct.pack("<i", 0)))
    body, _ = read_reply()
    r = Reader(body)
    r.u32()
    if not r.u32():
        say("at", "-", "-")
        return
    r.u32()
    r.u64()
    words = r.u64()
    if words == 0xFFFFFFFFFFFFFFFF:
        say("at", "-", "-")
    else:
        say("at", "%x" % words, r.u32())


def watch(payload):
    sock.sendall(request(10, payload))
    body, _ = read_reply()
    r = Reader(body)
    r.u32()
    for _ in range(r.u32()):
        ident = r.u32()
        kind, text = value(r)
        say("watch", ident, kind, text)


def main():
    global sock
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        op = words[0]
        try:
            if op == "login":
                sock = socket.create_connection(("127.0.0.1", PORT), timeout=60)
                greeting = read_exact(len(GREETING))
                say("greeting", "ok" if greeting == GREETING else repr(greeting))
                sock.sendall(ANSWER)
                reply = read_exact(12)
                say("login", "ok" if reply == REPLY else reply.hex())
            elif op == "cmd":
                payload = bytes.fromhex(words[2]) if len(words) > 2 else b""
                sock.sendall(request(int(words[1]), payload))
                say("sent", words[1])
            elif op == "raw":
                sock.sendall(bytes.fromhex(words[1]))
                say("sent", "raw")
            elif op == "reply":
                body, size = read_reply()
                command = struct.unpack("<I", body[:4])[0]
                say("reply", size, command, body[4:].hex())
            elif op == "rawreply":
                body, size = read_reply()
                say("rawreply", size, body.hex())
            elif op == "none":
                sock.settimeout(1.0)
                try:
                    data = sock.recv(4096)
                    say("unexpected", data.hex())
                except socket.timeout:
                    say("none")
                finally:
                    sock.settimeout(60)
            elif op == "waitpaused":
                wait_paused()
            elif op == "update":
                update(int(words[1], 0), int(words[2], 0))
            elif op == "where":
                where()
            elif op == "at":
                at()
            elif op == "watch":
                watch(bytes.fromhex(words[1]))
            elif op == "gameinfo":
                game_info()
            elif op == "close":
                sock.close()
                say("closed-by-client")
            elif op == "closed":
                sock.settimeout(60)
                try:
                    data = sock.recv(4096)
                    say("closed" if not data else "open " + data.hex())
                except ConnectionResetError:
                    say("closed")
            else:
                say("error unknown request", op)
        except Exception as e:  # reported to the test, which fails on it
            say("error", op, type(e).__name__, e)


main()
