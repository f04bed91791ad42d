#pragma once
// Frame-stepped mixing, for a recorded run and its playback. What the game
// reads of its sounds (positions, ends, fades, audio_is_playing) follows the
// mixer and the library's clock, so with the output's own thread mixing it
// depends on how fast the output takes samples: a busy machine, a window's
// pacing, the dummy device or the system's. While stepping is on, no output
// thread mixes: the game's frame mixes exactly the frame's samples and moves
// the library's clock by exactly the frame's time; the system's output
// plays those blocks from a queue (silence while it is empty, the oldest
// dropped when it falls behind) and the dummy device drops them.

#include <cstdint>

struct ALCdevice_struct;

// Switches stepping on, with the library's clock at its start. Before the
// output is opened: from then on no output thread mixes.
void SteppedMix_Enable();
bool SteppedMix_IsOn();

// Main thread, once a frame: moves the clock on by frameNs and mixes the
// samples due in it (a fraction of a sample carried to the next frame).
void SteppedMix_Frame(ALCdevice_struct* device, int64_t frameNs);

// Output thread: fills the buffer with the blocks mixed so far (bytes of the
// device's format), zeros where there are none.
void SteppedMix_Take(uint8_t* buffer, int32_t bytes);
// Whether the system's output takes the blocks (the dummy device does not):
// without one they are not kept.
void SteppedMix_SetHeard(bool heard);

// Test support: stepping off, the queue empty, and the clock that stepping
// put in place back to the monotonic one.
void SteppedMix_ResetForTest();
