#!/usr/bin/env python3
"""Writes the WAV fixtures of the audio stream tests with Python's wave module.

The files are kept beside this script; run it again only to remake them:

    python3 tests/data/audio/make_wav_fixtures.py

Each holds 0.1 s of a cosine (so the first sample is not 0): channel c at
440 Hz x (c + 1). The first two are streams the library plays; the other two
are PCM it refuses (96 kHz, and 24-bit samples).
"""

import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, channels, rate, width):
    frames = rate // 10
    peak = {1: 120, 2: 20000, 3: 5000000}[width]
    data = bytearray()
    for n in range(frames):
        for c in range(channels):
            v = round(peak * math.cos(2 * math.pi * 440 * (c + 1) * n / rate + 0.3))
            if width == 1:
                data += struct.pack("<B", 128 + v)
            elif width == 2:
                data += struct.pack("<h", v)
            else:
                data += struct.pack("<i", v)[:3]
    with wave.open(os.path.join(HERE, name), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(bytes(data))


write("sine_mono8_22050.wav", 1, 22050, 1)
write("sine_stereo16_44100.wav", 2, 44100, 2)
write("sine_mono16_96000.wav", 1, 96000, 2)
write("sine_stereo24_44100.wav", 2, 44100, 3)
