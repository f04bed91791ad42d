#!/usr/bin/python3
"""The motion plug-in's angles, worked with numpy from their definition: the
orientation relative to the calibration reference is conjugate(reference)
times the device's quaternion (x, y, z, w; w the scalar part), normalised,
the identity when its squared length is within 0.00001 of 0; its roll is the
arcsine angle 2(wy - zx), clamped to -1..1; pitch and yaw are the negated
arctangent angles of 2(wx + yz) over 1 - 2(x² + y²) and 2(wz + xy) over
1 - 2(y² + z²), all in degrees.

Each argument is one case "cx,cy,cz,cw,dx,dy,dz,dw"; each output line is
"roll pitch yaw".
"""

import sys

import numpy as np


def left_matrix(q):
    """The 4x4 matrix of multiplying by q on the left, for (x, y, z, w)."""
    x, y, z, w = q
    return np.array([[w, -z, y, x], [z, w, -x, y], [-y, x, w, z], [-x, -y, -z, w]])


def angles(reference, device):
    c = np.array(reference, dtype=float)
    conjugate = np.array([-c[0], -c[1], -c[2], c[3]])
    q = left_matrix(conjugate) @ np.array(device, dtype=float)
    s = float(q @ q)
    if s <= 0.00001:
        q = np.array([0.0, 0.0, 0.0, 1.0])
    else:
        q = q / np.sqrt(s)
    x, y, z, w = q
    roll = np.degrees(np.arcsin(np.clip(2 * (w * y - z * x), -1, 1)))
    pitch = -np.degrees(np.arctan2(2 * (w * x + y * z), 1 - 2 * (x * x + y * y)))
    yaw = -np.degrees(np.arctan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z)))
    return roll, pitch, yaw


for case in sys.argv[1:]:
    v = [float(n) for n in case.split(",")]
    print("%.17g %.17g %.17g" % angles(v[:4], v[4:]))
