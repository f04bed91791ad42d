# The peer of the text library's matrix inverse: 1,000 well-conditioned 4x4
# matrices from a fixed seed, each with numpy's inverse, one matrix a line:
# the 16 input numbers, then the 16 of the inverse (row-major, as the flat
# array reads them).
import numpy

rng = numpy.random.default_rng(20250821)
for _ in range(1000):
    while True:
        m = rng.uniform(-4.0, 4.0, (4, 4)) + numpy.eye(4) * rng.uniform(3.0, 6.0)
        if numpy.linalg.cond(m) < 50:
            break
    inverse = numpy.linalg.inv(m)
    print(" ".join(repr(float(v)) for v in list(m.flatten()) + list(inverse.flatten())))
