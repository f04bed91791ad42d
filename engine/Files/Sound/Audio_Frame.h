#pragma once
// The audio engine's part in the frame, at the start of the game, at the
// end of the game and at shutdown: the library's tick and the asynchronous
// events audio produces. Main thread.

#include <cstdint>

// Once per main-loop iteration: the library's tick, then the events of
// ended voices (kind 80), finished play-queue buffers (74), loaded audio
// groups (72) and recorded input (73), in that order.
void Audio_Tick();
// At the end of every flush of deferred work: the decoders' inline share.
void Audio_SubTick();
// Stops every playing sound (the end of the game passes 1: at once).
void Audio_SoundStopAll(int32_t flag);
// Shuts the audio library down; silent when it has quit already.
void Audio_Quit();
// Posts the system event (kind 75) saying whether audio is available; once,
// as the main loop starts.
void Audio_PostSystemStatusEvent();
// Play-queue buffers the library has finished with: each lowers its
// buffer's use count and becomes a kind-74 event. Every frame, and right
// after a queue is freed.
void Audio_GenerateQueueEvents();
