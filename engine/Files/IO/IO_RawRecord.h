#pragma once
// The command-line recording: "-record <file>" appends the whole step state
// to a file every frame, "-playback <file>" reads it back in place of the
// window's messages. The file is raw: no header, one 5,138-byte record per
// frame, little-endian, fields in this order:
//
//   offset  size   field
//   0       4      keyboard_lastchar (i32)
//   4       4100   the typed text: 1,025 u32 code points
//   4104    4      keyboard_lastkey (i32)
//   4108    4      keyboard_key (i32)
//   4112    256    key down bytes
//   4368    256    key released bytes
//   4624    256    key pressed bytes
//   4880    40     mouse_lastbutton of devices 0..9 (i32 each)
//   4920    40     mouse_button of devices 0..9 (i32 each)
//   4960    50     button down bytes (device * 5 + button - 1)
//   5010    50     button released bytes
//   5060    50     button pressed bytes
//   5110    10     wheel-up bytes of devices 0..9
//   5120    10     wheel-down bytes of devices 0..9
//   5130    4      cursor x (i32)
//   5134    4      cursor y (i32)
//
// Beside the recording, "<file>.seed" holds the random generator's seed at
// the moment recording began, in decimal. A playback seeds the generator
// with it and steps the game clock (GameClock.h) until the file is closed,
// so that every replay of a recording draws the same numbers and reads the
// same times.
//
// Main thread only.

#include <cstdint>
#include <string>

struct IO_StepCopy;

constexpr int32_t IO_RawFrameBytes = 5138;

// One record of the step copy.
void IO_EncodeRawFrame(const IO_StepCopy& step, uint8_t* out);
// Reads one record into the step copy. What the file holds is made safe to
// use: the text ends at its last entry at the latest, code points outside
// Unicode read as U+FFFD, flags read as 0 or 1, and keys and buttons
// outside their ranges as 0.
void IO_DecodeRawFrame(const uint8_t* in, IO_StepCopy& step);

// Opens the file the options named (playback wins over record); nothing
// is recorded or played back when neither was given or the file cannot be
// opened. Record writes the seed file; playback reads it (a missing or
// unreadable one counts as seed 0, with a line in the debug output), seeds
// the generator and steps the game clock.
void IO_RawRecord_Open();
// Closes the file; a playback gives the game clock back to the real clock.
void IO_RawRecord_Close();
// The seed file of a recording.
std::string IO_RawRecord_SeedFileName(const char* recording);
// True while a playback file is in use: the window's messages are then not
// read, also after the file has ended.
bool IO_RawRecord_IsPlayback();
// True while a recording or a playback file is in use. The game then reads
// the facts of how it is shown (the display, the window's place and focus,
// the mouse on the display, the date) as a headless run has them, so that a
// run recorded in a window plays back headless and the reverse.
bool IO_RawRecord_IsActive();
// Playback: reads the next record into the step copy; at the end of the
// file (or a record cut short, which ends the playback with a line in the
// debug output) the step copy keeps the last record read.
void IO_RawRecord_ReadFrame(IO_StepCopy& step);
// Record: appends one record and flushes.
void IO_RawRecord_WriteFrame(const IO_StepCopy& step);
