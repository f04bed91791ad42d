#!/usr/bin/env python3
"""Writes the meadow's two sounds with Python's wave module.

    python3 tests/data/meadow/sounds/make_sounds.py

snd_chime.wav: a 0.25 s falling two-note chime, 16-bit mono at 22,050 Hz,
kept in audio group 1. snd_wind.wav: a 0.5 s soft noise swell, 16-bit mono
at 22,050 Hz, streamed from its own file. Both fade in and out so they
start and end at silence.
"""

import math
import os
import random
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 22050


def envelope(n, frames):
    edge = frames // 10
    return min(1.0, n / edge, (frames - 1 - n) / edge)


def save(name, samples):
    with wave.open(os.path.join(HERE, name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, round(s)))) for s in samples))


def chime():
    frames = RATE // 4
    half = frames // 2
    out = []
    for n in range(frames):
        tone = 880.0 if n < half else 660.0
        out.append(9000 * envelope(n, frames) * math.sin(2 * math.pi * tone * n / RATE))
    return out


def wind():
    frames = RATE // 2
    rng = random.Random(7)
    level = 0.0
    out = []
    for n in range(frames):
        level = 0.97 * level + 0.03 * rng.uniform(-1.0, 1.0)
        out.append(30000 * envelope(n, frames) * level)
    return out


save("snd_chime.wav", chime())
save("snd_wind.wav", wind())
