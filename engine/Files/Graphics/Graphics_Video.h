#pragma once
// Video playback: one video at a time from a file, decoded by the host
// media system (host/media/MediaSystem.h) on the main thread as frames
// come due by the player's own clock, its frames handed out as RGBA pixels,
// its audio fed as 16-bit PCM through a play queue, the start and the end
// posted as asynchronous events (kind 70, "video_start" / "video_end").
// Video_Update (Graphics_Frame.h) runs once a frame. Main thread only.

#include <cstdint>

class HostMediaSystem;

// Player states.
constexpr int32_t VideoState_Created = 0;
constexpr int32_t VideoState_Preparing = 1;
constexpr int32_t VideoState_Playing = 2;
constexpr int32_t VideoState_Paused = 5;
constexpr int32_t VideoState_Ending = 8;
constexpr int32_t VideoState_Closed = 9;

// The media system video plays through (the program's, or a test's); the
// first open without one finds playback unavailable for the rest of the run.
void Video_SetHostMedia(HostMediaSystem* system);

void Video_Open(const char* path);
// 0: no frame (no player or reader, or the sample is smaller than the
// video's rows); 1: a new frame was written as width x height RGBA pixels
// (bytes r, g, b, 255; only the part that both the buffer and the video
// cover); 2: no new frame is due, paused, or no video sample was read.
int32_t Video_GetFrame(uint32_t* pixels, int32_t width, int32_t height);

// 1 preparing, 2 playing, 3 paused, else (or no player) 0.
int32_t Video_GetStatus();
// -1 without a player or when it is closed, else 0.
int32_t Video_IsClosed();
// Milliseconds.
int64_t Video_GetDuration();
int64_t Video_GetPosition();
int32_t Video_GetWidth();
int32_t Video_GetHeight();
int32_t Video_GetFormat();
int32_t Video_IsLooping();
void Video_EnableLoop(double value);
double Video_GetVolume();
void Video_SetVolume(double value);
void Video_Seek(double milliseconds);
// The state changes of the built-ins: pause 2 -> 5, resume 5 -> 2, close:
// anything but 9 -> 8 (the next Video_Update ends the video).
void Video_Pause();
void Video_Resume();
void Video_Close();

// The player's state, -1 without a player.
int32_t Video_GetState();
// The engine buffer at a place of the audio ring (the bytes the play queue
// plays from), -1 without one.
int32_t Video_GetAudioBuffer(int32_t ring);
// Back to the state of a new process: no player, media not tried (tests).
void Video_ResetForTest();
