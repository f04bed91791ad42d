#pragma once
// The audio engine's part in the frame, at the end of the game and at
// shutdown. The audio engine is not built yet: nothing plays. Main thread.

#include <cstdint>

// Once per main-loop iteration, after the frame.
void Audio_Tick();
// At the end of every flush of deferred work.
void Audio_SubTick();
// Stops every playing sound (the end of the game passes 1).
void Audio_SoundStopAll(int32_t flag);
// Shuts the audio engine down; every exit path calls it, and calls after the
// first do nothing.
void Audio_Quit();
