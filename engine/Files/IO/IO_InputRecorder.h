#pragma once
// The input recorder of debug_input_record, debug_input_save and
// debug_input_playback: selected parts of the step state, frame by frame, in
// an engine buffer, saved as one zlib stream in the save area and replayed
// from such a file. A recording starts with the random generator's state, so
// playback also draws the same random numbers.
//
// The stream, little-endian; "s32" and "u32" are 4 bytes, byte flags of the
// step state are written as s32 0 or 1:
//
//   header:  s32 version (20833), u32 random seed, u32 random state index,
//            16 x u32 random state words, s32 reserved (0), s32 frame count,
//            s32 flags, the name as a NUL-terminated text
//   a frame: flags bit 1: 10 device blocks (devices 0..9); else bit 0: one
//            (device 0); a device block is s32 x, y, mouse_lastbutton,
//            mouse_button, then for buttons 1..5 s32 down, released,
//            pressed, then s32 wheel-up, wheel-down.
//            flags bit 2: s32 keyboard_lastkey, s32 keyboard_key, u32
//            keyboard_lastchar, s32 d (the text length now minus at the last
//            frame), d x u32 code points when d > 0, for keys 0..255 s32
//            down, released, pressed, then s32 forced any-key pressed,
//            released, down.
//
// Every misuse writes a line to the debug output and changes nothing.
// Main thread only.

#include <cstdint>

constexpr int32_t InputRecorder_Version = 20833;
constexpr int32_t InputRecorder_FlagDevice0 = 1 << 0;
constexpr int32_t InputRecorder_FlagAllDevices = 1 << 1;
constexpr int32_t InputRecorder_FlagKeyboard = 1 << 2;

struct InputRecorder {
    char* name = nullptr;     // of the loaded recording; null for none
    int32_t recordBuffer = -1; // buffer index, -1 none
    int32_t playBuffer = -1;
    int32_t frameCount = 0;
    int32_t frameCountPosition = 0; // of the frame-count field in the record buffer
    int32_t playbackSize = 0;       // decompressed size of the loaded recording
    int32_t flags = 0;
    int32_t framesProcessed = 0;
    int32_t lastTextLength = 0; // at the last recorded frame
    bool playing = false;
    bool recording = false;
};

// The one recorder.
InputRecorder& IO_Recorder();

void IO_StartRecording(int32_t flags);
void IO_RecordFrame();
void IO_SaveRecording(const char* fileName);
void IO_LoadInputPlayback(InputRecorder& recorder, const char* fileName);
void IO_StartPlayback();
void IO_PlaybackFrame();

// The recorder's part of IO_Update: records when recording, else plays back
// when playing.
void IO_RecorderFrame();

// Frees the recorder's buffers and name and puts it back to rest (a
// relaunch of the game, and tests).
void IO_ResetRecorder();

// True while the recorder is as the program starts it.
bool IO_RecorderAtRest();

// debug_input_record(flags), debug_input_save(file), debug_input_playback(file).
void InputRecorder_RegisterFunctions();
