#pragma once
// Keys that scripts press and release as if the user did: each change is a
// key message posted for the window's next pump, so it reaches the input
// state the way a real key would (and the built-ins see it a frame later).
// Keys a script still holds are released at shutdown.
// Main thread only.

#include <cstdint>

// Keys 1..254; any other value does nothing.
void IO_InjectKeyDown(int32_t key);
void IO_InjectKeyUp(int32_t key);
// Whether a script holds the key down.
bool IO_IsKeyInjected(int32_t key);
// Posts a key-up for every key a script still holds.
void IO_ReleaseInjectedKeys();
