# The profile dump's text worked out independently of the engine: every
# quotient goes through IEEE single precision with struct, as the engine
# rounds its floats. Input (argument 1, JSON): path, platform, frames,
# frame_total, step_total and lines [[name, calls, total], ...] already merged,
# in node order; the lines are sorted here, largest total first, ties kept.
import json
import struct
import sys


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def quotient(numerator, divisor, factor):
    return f32(numerator / divisor * factor) if divisor else 0.0


spec = json.loads(sys.argv[1])
frames = spec['frames']
frame_ms = f32(f32(spec['frame_total']) / 1000.0)
step_ms = f32(f32(spec['step_total']) / 1000.0)
per_ms = f32(0.001)

out = []
out.append('%s (%s)\n' % (spec['path'], spec['platform']))
out.append('%-30s %d' % ('Frame Count:', frames))
out.append('%-30s %d' % ('Frame total ms:', int(frame_ms)))
out.append('%-30s %.2f' % ('Average frame time(ms):', f32(frame_ms / f32(frames)) if frames else 0.0))
out.append('%-30s %.2f' % ('Average step time(ms):', f32(step_ms / f32(frames)) if frames else 0.0))
out.append('')
out.append('%-50s %-12s %-12s %s' % ('CALL', 'MS/FRAME', 'MS/CALL', 'CALLS/FRAME'))
for name, calls, total in sorted(spec['lines'], key=lambda line: -line[2]):
    out.append('%-50s %-12.3f %-12.3f %.3f' % (name, quotient(total, frames, per_ms), quotient(total, calls, per_ms),
                                              quotient(calls, frames, 1.0)))
sys.stdout.write(''.join(line + '\n' for line in out))
