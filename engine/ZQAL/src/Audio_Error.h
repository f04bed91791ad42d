#pragma once
// How the audio library reports problems: the last-error text that a failing
// interface call leaves for its caller, the log through the host's log hook,
// and the check that follows every call into the library's OpenAL-like layer.

#include <cstdint>

#include "engine/ZQAL/src/ZQAL_Result.h"

// Log levels of the log hook.
enum AudioLogLevel : int32_t {
    AudioLog_Error = 2,
    AudioLog_Warning = 3,
    AudioLog_Info = 4,
    AudioLog_Detail = 5,
};

// Formats the message into the library's last-error text (cut to fit its
// 1,024 bytes) and returns code unchanged. Main thread only; it does not log.
int32_t Audio_SetLastError(int32_t code, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The last-error text; empty until the first failure. Success never clears it.
const char* ZQAL_GetLastError();

// The fixed failures of the interface.
int32_t Audio_FailNullParameter();   // 3 "A given parameter was nullptr"
int32_t Audio_FailUninitialised();   // 2 "Audio engine is in an uninitialised state"
int32_t Audio_FailNoSoundInstance(); // 6 "Index did not map to an existing sound instance"
// 5 with the caller's text naming the kind of object.
int32_t Audio_FailInvalidIndex(const char* text);

// Formats into a buffer of its own (the text cut to 1,023 characters) and
// hands it to the log hook; dropped when no hook is installed. Any thread.
void Audio_Log(int32_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A plain message at level 2.
void Audio_LogError(const char* message);
// A message with one text argument at level 2.
void Audio_LogErrorText(const char* format, const char* text);
// A message with one integer argument at level 4.
void Audio_LogInfoInt(const char* format, int32_t value);

// Reads and clears the OpenAL-like layer's error; when there was one, logs it
// at level 2 with the step that caused it, the source file, the function and
// the line. Returns the code.
int32_t Audio_CheckALError(const char* step, const char* file, const char* function, int32_t line);

// Source files named by the error check.
inline constexpr const char* AudioSource_Main = "ZQAL/src/Audio_Main";
inline constexpr const char* AudioSource_Noise = "ZQAL/src/Audio_Noise";
inline constexpr const char* AudioSource_Listener = "ZQAL/src/Audio_Listener";
inline constexpr const char* AudioSource_ALsource = "ZQAL/src/ZQOpenAL/ALsource";
