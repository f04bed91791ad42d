// The last-error text, the log and the error check after OpenAL-like calls.

#include <cstdarg>
#include <cstdio>

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

// Reports trouble in two independent ways. Failing interface calls write into one static text,
// which the next failure overwrites, while log messages are formatted on the stack and go to the
// installed hook. Neither path calls the other, so a failure is not logged by being recorded.
constexpr size_t TextBytes = 1024;

char LastError[TextBytes] = {};

} // namespace

int32_t Audio_SetLastError(int32_t code, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Cuts text that is too long and still ends it with a zero.
    std::vsnprintf(LastError, sizeof(LastError), format, args);
    va_end(args);
    return code;
}

// Points at the shared buffer, so a caller that wants to keep the text must copy it before the
// next failure.
const char* ZQAL_GetLastError() { return LastError; }

int32_t Audio_FailNullParameter()
{
    return Audio_SetLastError(ZQAL_RESULT_NULL_PARAMETER, "A given parameter was nullptr");
}

int32_t Audio_FailUninitialised()
{
    return Audio_SetLastError(ZQAL_RESULT_UNINITIALISED, "Audio engine is in an uninitialised state");
}

int32_t Audio_FailNoSoundInstance()
{
    return Audio_SetLastError(ZQAL_RESULT_INVALID_VOICE, "Index did not map to an existing sound instance");
}

// The text goes through "%s", so a percent sign in it is printed and not read as a format.
int32_t Audio_FailInvalidIndex(const char* text) { return Audio_SetLastError(ZQAL_RESULT_INVALID_INDEX, "%s", text); }

void Audio_Log(int32_t level, const char* format, ...)
{
    const ZQAL_LogHook* hook = Audio_LogHook();
    // Tested before formatting, so a dropped message costs little.
    if (hook == nullptr) return;
    char text[TextBytes] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    hook->log(level, text);
}

void Audio_LogError(const char* message) { Audio_Log(AudioLog_Error, "%s", message); }

void Audio_LogErrorText(const char* format, const char* text)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format must contain exactly one string conversion; the compiler cannot check it here.
    Audio_Log(AudioLog_Error, format, text);
#pragma GCC diagnostic pop
}

void Audio_LogInfoInt(const char* format, int32_t value)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    Audio_Log(AudioLog_Info, format, value);
#pragma GCC diagnostic pop
}

int32_t Audio_CheckALError(const char* step, const char* file, const char* function, int32_t line)
{
    const int32_t code = ZQOpenAL::GetError();
    if (code != AL_NO_ERROR)
        Audio_Log(AudioLog_Error, "OpenAL Error: %d (%s)\n    After: %s\n    In file: %s\n    In function: %s\n    On line: %d\n",
                  code, ZQOpenAL::GetErrorName(code), step, file, function, line);
    return code;
}
