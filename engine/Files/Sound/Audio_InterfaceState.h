#pragma once
// The engine audio interface's own state, shared by its sources: the audio
// state, the throw-on-error flag, the streamed sounds whose files are known
// to exist, and the guard every wrapper starts with. Main thread only.

#include <cstdint>

int32_t AudioState_Get();
void AudioState_Set(int32_t state);

bool AudioState_ThrowOnError();
void AudioState_SetThrowOnError(bool on);

// False without a word while audio is switched off; false while audio is
// not running, with the "Prevented call" warning naming the caller the
// first time that caller is refused since the audio state was last set.
bool AudioState_Allow(const char* name);

bool AudioState_StreamKnown(int32_t sound);
void AudioState_RememberStream(int32_t sound);
void AudioState_ForgetStream(int32_t sound);
// Whether a resolved stream path names a file of the bundle area.
bool AudioState_BundleFileExists(const char* path);
// Forgets every remembered stream (start and quit).
void AudioState_ForgetStreams();
