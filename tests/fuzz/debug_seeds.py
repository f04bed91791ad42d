"""Writes the seed requests of debug_request_fuzz into a folder: one file per
request, its first byte the command, the rest the payload. An 8-byte field
A5A5A5A5_0000kkkk stands for live address k of the target's game.

Usage: debug_seeds.py FOLDER
"""
import os
import struct
import sys


def u32(*values):
    return b"".join(struct.pack("<I", v & 0xFFFFFFFF) for v in values)


def address(k):
    return struct.pack("<II", k, 0xA5A5A5A5)


def text(t):
    raw = t.encode() + b"\0"
    return u32(len(raw)) + raw


def expression(words, variables=(), functions=(), strings=(), constants=()):
    out = text("expr") + u32(len(words) * 4) + u32(*words) if words else text("expr") + u32(0)
    out += u32(len(variables))
    for name, pairs in variables:
        out += text(name) + u32(len(pairs))
        for kind, offset in pairs:
            out += u32(kind, offset)
    out += u32(len(functions))
    for name, offsets in functions:
        out += text(name) + u32(len(offsets)) + u32(*offsets)
    out += u32(len(strings)) + b"".join(text(s) for s in strings)
    out += u32(len(constants)) + (u32(*constants) if constants else b"")
    return out


condition = expression([0xC0000000, 0, 0x0000FFFF, 0], variables=[("y", [(0, 0)])],
                       functions=[("fuzz_second", [4])], strings=["s"], constants=[8])
seeds = {
    "update": bytes([1]) + u32(7, 3),
    "gameinfo": bytes([2]),
    "pause": bytes([3]),
    "resume": bytes([4]),
    "step": bytes([6]) + u32(1),
    "instances": bytes([7]) + u32(3, 100000, 100001, 99),
    "objects": bytes([8]) + u32(3) + address(0) + address(200) + address(0x1000),
    "breakpoints": bytes([9]) + u32(3) + address(0) + u32(1, len(condition)) + condition
                   + address(4) + u32(1, 0) + address(0) + u32(0, 0),
    "watches": bytes([10]) + u32(2, 1) + condition + u32(2)
               + expression([0xC0000000, 0], variables=[("nowhere", [(0, 400)])]),
    "pausedview": bytes([11]) + u32(0x7F),
    "arrays": bytes([12]) + u32(2) + address(300) + u32(0) + address(301) + u32(0),
    "structures": bytes([13]) + u32(3, 0, 0, 0, 5, 0, 0xFFFFFFFF, 9, 0, 0),
    "restart": bytes([14]),
    "picked": bytes([15]),
    "buffers": bytes([16]) + u32(3, 0, 2, 1, 0, 7, 0xFFFFFFFF),
    "setstructure": bytes([17]) + u32(0, 0, 3, 0, 1) + text("set"),
    "setgrid": bytes([17]) + u32(5, 0, 2, 3, 0) + struct.pack("<d", 4.5),
    "pixels": bytes([18]) + u32(2, 0, 1, 0, 0),
    "batch": bytes([19]) + u32(4, 7, 1, 100000, 12, 1) + address(300) + u32(0, 16, 1, 0, 1, 15),
    "quit": bytes([20]),
    "debugfile": bytes([21]),
}
folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(folder, "seed_" + name), "wb") as f:
        f.write(data)
