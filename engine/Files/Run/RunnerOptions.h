#pragma once
// Command-line switches. The command-line parser (engine/Files/Run/
// CommandLine.h) sets them once at start-up; tests set them directly. Each
// switch lives with the subsystem that reads it when that subsystem already
// holds a flag of its own (-headless, -oldexec, -ext, -wallpaper,
// -sleepmargin, the -minidump options, -exit); the rest are kept here until
// their readers exist.
//
//   "-noerrors"           error dialogs off (they are on by default)
//   "-jsonErrors"         uncaught exceptions are written as JSON to standard error
//   "-output" <file>      the OutputConsole also appends to this file
//   "-debugoutput" <file> the DebugConsole also appends to this file
//   "-outputdebugstring"  console output is mirrored to the debugger output
//   "-trace"              the interpreter's trace flag (also options.ini "Trace")
//   "-vmtrace"            the VM-trace flag
//   "-debug", "-audiodebug"  debug overlay window masks
//   "-profiledump" <file> <seconds>  the profiler's dump at exit
//   "-record" <file>, "-playback" <file>  raw input recording
//   "-noaudio", "-nodirectinput", "-networkdebug"
//   "-zqdebugpath" <path>  where the debug-information file is read
//   "-debuggerport" <port>  the debugger link listens on 127.0.0.1:<port>
//                         (kept by the link: Debug_Link.h)
//   "-normalprocesspriority"  the process keeps its normal priority
//
// Any thread may read them.

#include <cstdint>
#include <string>

// The switches the runtime core reads (error dialogs, JSON errors, the debug
// output mirror, the console files and tracing) live beneath it.
#include "engine/Files/Base/RunnerState.h"

// ---- profiler ----------------------------------------------------------------

// "-profiledump <file> <seconds>": false (empty name, 0 seconds) without it.
bool Runner_GetProfileDump(std::string* fileName, int32_t* seconds);
void Runner_SetProfileDump(const char* fileName, int32_t seconds);

// ---- input and audio -----------------------------------------------------------

// "-record <file>" / "-playback <file>": raw input recording. Each is given
// with its file; false (and no name) when not given.
bool Runner_GetInputRecordFile(std::string* fileName);
bool Runner_GetInputPlaybackFile(std::string* fileName);
void Runner_SetInputRecordFile(const char* fileName);
void Runner_SetInputPlaybackFile(const char* fileName);

// "-noaudio": every audio call returns its default silently. A run that is
// recorded or played back (-record, -playback) keeps the audio library all
// the same, playing into its silent output: the game's state holds its
// voices, their ends and their gains, so a recording made with sound plays
// back without and the reverse.
bool Runner_NoAudio();
// "-noaudio" given: no sound reaches the system's output.
bool Runner_NoAudioOutput();
void Runner_SetNoAudio(bool noAudio);

// "-nodirectinput": the extra pad back-end is left out.
bool Runner_NoDirectInput();
void Runner_SetNoDirectInput(bool noDirectInput);

// "-networkdebug": hex dumps of framed network traffic.
bool Runner_NetworkDebug();
void Runner_SetNetworkDebug(bool on);

// ---- start-up -------------------------------------------------------------------

// "-game <path>": the game data file to run; "" when not given (the file
// beside the executable is used then).
std::string Runner_GetGameOption();
void Runner_SetGameOption(const char* path);

// "-zqdebugpath <path>": the debug-information file, or a folder holding it;
// "" when not given.
std::string Runner_GetDebugInfoPath();
void Runner_SetDebugInfoPath(const char* path);

// "-normalprocesspriority": start-up leaves the process priority alone.
bool Runner_NormalProcessPriority();
void Runner_SetNormalProcessPriority(bool normal);

// "-sleepmargin <ms>" was given (its value went to Timing_SleepMargin), so
// options.ini's "SleepMargin" does not replace it.
bool Runner_SleepMarginGiven();
void Runner_SetSleepMarginGiven(bool given);

// Puts every switch of this file back to its start-up value (tests, and the
// parser before it reads a command line).
void Runner_ResetOptions();
