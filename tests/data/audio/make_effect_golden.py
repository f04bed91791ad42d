#!/usr/bin/python3
"""Reference outputs of the audio library's filters and reverb.

The five second-order filters are run with scipy.signal.lfilter over the
cookbook coefficients the library uses; the reverb is a plain numpy loop over
the comb-and-allpass structure in single precision. Each output is written
as raw little-endian float32 beside this script, in effects/, and the
effect tests compare the library's output with it.

Run from anywhere (Debian's python3-scipy): /usr/bin/python3 tests/data/audio/make_effect_golden.py
"""

import math
import os

import numpy as np
from scipy.signal import lfilter

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "effects")
RATE = 48000


def coefficients(kind, freq, q, gain, rate):
    w0 = 6.2831854820251465 * freq / rate
    alpha = math.sin(w0) / (2.0 * q)
    cs = math.cos(w0)
    a = math.sqrt(gain)
    if kind == "lpf2":
        b = [(1 - cs) / 2, 1 - cs, (1 - cs) / 2]
        den = [1 + alpha, -2 * cs, 1 - alpha]
    elif kind == "hpf2":
        b = [(1 + cs) / 2, -(1 + cs), (1 + cs) / 2]
        den = [1 + alpha, -2 * cs, 1 - alpha]
    elif kind == "peakeq":
        b = [1 + alpha * a, -2 * cs, 1 - alpha * a]
        den = [1 + alpha / a, -2 * cs, 1 - alpha / a]
    elif kind == "loshelf":
        s = 2 * math.sqrt(a) * alpha
        b = [a * ((a + 1) - (a - 1) * cs + s), 2 * a * ((a - 1) - (a + 1) * cs), a * ((a + 1) - (a - 1) * cs - s)]
        den = [(a + 1) + (a - 1) * cs + s, -2 * ((a - 1) + (a + 1) * cs), (a + 1) + (a - 1) * cs - s]
    elif kind == "hishelf":
        s = 2 * math.sqrt(a) * alpha
        b = [a * ((a + 1) + (a - 1) * cs + s), -2 * a * ((a - 1) + (a + 1) * cs), a * ((a + 1) + (a - 1) * cs - s)]
        den = [(a + 1) - (a - 1) * cs + s, 2 * ((a - 1) - (a + 1) * cs), (a + 1) - (a - 1) * cs - s]
    else:
        raise ValueError(kind)
    return np.array(b) / den[0], np.array(den) / den[0]


def inputs():
    impulse = np.zeros(512, dtype=np.float32)
    impulse[0] = 1.0
    n = np.arange(1024)
    sine = (0.5 * np.sin(2 * np.pi * 440.0 * n / RATE)).astype(np.float32)
    return {"impulse": impulse, "sine": sine}


# kind, frequency, q, gain: the cases the tests build the same way.
FILTERS = [
    ("lpf2", 1000.0, 2.0, 1.0),
    ("hpf2", 2000.0, 1.0, 1.0),
    ("peakeq", 1000.0, 2.0, 4.0),
    ("loshelf", 300.0, 1.0, 0.25),
    ("hishelf", 6000.0, 1.5, 3.0),
]

COMBS = [[1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617], [1139, 1211, 1300, 1379, 1445, 1514, 1580, 1640]]
ALLPASSES = [[556, 441, 341, 225], [579, 464, 364, 248]]


def flush(x):
    return np.float32(0.0) if abs(x) < np.finfo(np.float32).tiny else x


def reverb(signal, channels, rate, size, damp, mix):
    f32 = np.float32
    feedback = min(max(f32(size) * f32(0.28) + f32(0.7), f32(0)), f32(1))
    damp1 = min(max(f32(damp) * f32(0.4), f32(0)), f32(1))
    damp2 = f32(1) - damp1
    m = f32(mix)
    out = signal.copy()
    for c in range(channels):
        combs = [np.zeros(max(1, round(t * rate / 44100)), dtype=np.float32) for t in COMBS[c & 1]]
        stores = [f32(0)] * 8
        passes = [np.zeros(max(1, round(t * rate / 44100)), dtype=np.float32) for t in ALLPASSES[c & 1]]
        ci = [0] * 8
        ai = [0] * 4
        for f in range(signal.shape[0]):
            x = signal[f, c]
            inp = x * f32(0.015)
            total = f32(0)
            for i, buf in enumerate(combs):
                o = flush(buf[ci[i]])
                stores[i] = flush(o * damp2 + stores[i] * damp1)
                buf[ci[i]] = stores[i] * feedback + inp
                ci[i] = (ci[i] + 1) % len(buf)
                total = total + o
            sig = total
            for i, buf in enumerate(passes):
                bo = flush(buf[ai[i]])
                buf[ai[i]] = sig + bo * f32(0.5)
                sig = bo - sig
                ai[i] = (ai[i] + 1) % len(buf)
            out[f, c] = (f32(1) - m) * x + m * sig
    return out


def main():
    os.makedirs(HERE, exist_ok=True)
    for kind, freq, q, gain in FILTERS:
        b, a = coefficients(kind, freq, q, gain, RATE)
        for name, signal in inputs().items():
            y = lfilter(b, a, signal.astype(np.float64)).astype("<f4")
            y.tofile(os.path.join(HERE, f"{kind}_{name}.f32"))
    # Stereo impulse, long enough for every comb to speak twice.
    impulse = np.zeros((4000, 2), dtype=np.float32)
    impulse[0, :] = 1.0
    reverb(impulse, 2, RATE, 0.7, 0.1, 0.5).astype("<f4").tofile(os.path.join(HERE, "reverb_impulse.f32"))
    n = np.arange(4000)
    sine = np.stack([0.5 * np.sin(2 * np.pi * 440.0 * n / RATE), 0.25 * np.sin(2 * np.pi * 660.0 * n / RATE)], axis=1)
    sine = sine.astype(np.float32)
    reverb(sine, 2, RATE, 1.0, 0.0, 1.0).astype("<f4").tofile(os.path.join(HERE, "reverb_sine.f32"))


if __name__ == "__main__":
    main()
