/*
 * Turns the program's arguments into a stored token list and into switches owned by other modules.
 * ParseCommandLine refills the list, puts the switches back to fixed starting values, then walks
 * the tokens once from left to right, so the order of options can matter. The two token getters
 * read the same list later and still see consumed values and unknown options. CommandLine_Split
 * stands apart: it works on the text it is given and leaves the stored list alone.
 */
#include "engine/Files/Run/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Extension/Extension_Call.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Run/Minidump.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"

namespace {

// A function-local static is built at the first call, so the list exists whenever it is asked for.
// The reference lets ParseCommandLine refill the very list that the getters read.
std::vector<std::string>& Tokens()
{
    static std::vector<std::string> tokens;
    return tokens;
}

bool Is(const char* token, const char* option)
{
    return strcasecmp(token, option) == 0;
}

// A decimal whole number; false for anything else (empty, trailing text,
// out of the int32 range).
bool ParseInt32(const char* text, int32_t* out)
{
    // The null test lets callers pass the result of a missing value token straight in.
    if (text == nullptr || *text == '\0') return false;
    // strtol reports overflow through errno but does not clear it on success, so an error left by
    // earlier code would make a good number fail.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // "12" passes; "12ms" stops at 'm' and fails, and "ms" fails because no digit was read. The
    // int32 limits matter where long has 64 bits. On failure *out keeps the caller's value.
    if (errno != 0 || end == text || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
    *out = static_cast<int32_t>(value);
    return true;
}

// The options that take the next token only when it is no option itself;
// "-exit" is read again by the main loop.
bool TakesOptionalValue(const char* token)
{
    return Is(token, "-dir") || Is(token, "-monitor") || Is(token, "-runTest") || Is(token, "-exit");
}

} // namespace

void ParseCommandLine(int argc, const char* const* argv)
{
    std::vector<std::string>& tokens = Tokens();
    tokens.clear();
    // A null argument becomes an empty token, which keeps token numbers equal to argument numbers.
    // A null argv gives an empty list.
    for (int i = 0; i < argc && argv != nullptr; ++i) tokens.emplace_back(argv[i] != nullptr ? argv[i] : "");

    // The resets come before the walk, so a second parse inherits nothing from the first and the
    // options below override these values.
    Runner_ResetOptions();
    Runner_SetHeadless(false);
    Debug_SetCommandLinePort(-1);
    Code_RunSwitch = 1;
    LiveWallpaperMode = false;
    Extension_SetNativeCallsDisabled(false);
    Minidump_Reset();

    bool gameGiven = false;
    uint32_t windowMask = 0;
    uint32_t collapsedMask = 0;
    const int32_t count = static_cast<int32_t>(tokens.size());
    // The value tokens of option i, when present.
    auto value = [&](int32_t i, int32_t k) -> const char* {
        // The value is taken whatever it looks like: in "-game -trace" the token "-trace" becomes
        // the path and is not examined as an option.
        return i + k < count ? tokens[static_cast<size_t>(i + k)].c_str() : nullptr;
    };

    for (int32_t i = 1; i < count; ++i) {
        const char* token = tokens[static_cast<size_t>(i)].c_str();
        if (Is(token, "-game")) {
            if (const char* path = value(i, 1)) {
                Runner_SetGameOption(path);
                gameGiven = true;
                ++i;
            }
        } else if (Is(token, "-debug")) {
            // Order counts here: "-debug -game x" sets the two windows, while "-game x -debug"
            // leaves the masks as they are.
            if (!gameGiven) {
                windowMask = DebugOverlay_ShownBit | DebugOverlay_FPSBit;
                collapsedMask = DebugOverlay_ShownBit | DebugOverlay_FPSBit;
            }
        } else if (Is(token, "-audiodebug")) {
            windowMask |= DebugOverlay_ShownBit | DebugOverlay_AudioBit;
        } else if (Is(token, "-trace")) {
            Runner_SetTrace(true);
        } else if (Is(token, "-vmtrace")) {
            Runner_SetVMTrace(true);
        } else if (Is(token, "-noerrors")) {
            Runner_SetErrorDialogsEnabled(false);
        } else if (Is(token, "-oldexec")) {
            Code_RunSwitch = 0;
        } else if (Is(token, "-noaudio")) {
            Runner_SetNoAudio(true);
        } else if (Is(token, "-outputdebugstring")) {
            Runner_SetOutputDebugString(true);
        } else if (Is(token, "-output") || Is(token, "-debugoutput")) {
            if (const char* file = value(i, 1)) {
                Runner_SetConsoleFile(Is(token, "-output") ? ConsoleFileSink_Output : ConsoleFileSink_Debug, file);
                ++i;
            }
        } else if (Is(token, "-ext")) {
            Extension_SetNativeCallsDisabled(true);
        } else if (Is(token, "-zqdebugpath")) {
            if (const char* path = value(i, 1)) {
                Runner_SetDebugInfoPath(path);
                ++i;
            }
        } else if (Is(token, "-record") || Is(token, "-playback")) {
            if (const char* file = value(i, 1)) {
                if (Is(token, "-record")) {
                    Runner_SetInputRecordFile(file);
                } else {
                    Runner_SetInputPlaybackFile(file);
                }
                ++i;
            }
        } else if (Is(token, "-nodirectinput")) {
            Runner_SetNoDirectInput(true);
        } else if (Is(token, "-debuggerport")) {
            int32_t port = -1;
            // When the next token is no number, i stays put and the loop examines that token as an
            // option of its own.
            if (ParseInt32(value(i, 1), &port)) {
                // A number outside the port range, such as 70000, is still consumed but leaves the
                // port at -1, the same value as with no option.
                Debug_SetCommandLinePort(port >= 0 && port <= 65535 ? port : -1);
                ++i;
            }
        } else if (Is(token, "-networkdebug")) {
            Runner_SetNetworkDebug(true);
        } else if (Is(token, "-headless")) {
            Runner_SetHeadless(true);
        } else if (Is(token, "-profiledump")) {
            // Both values or neither: a dump without its interval is refused.
            int32_t seconds = 0;
            const char* file = value(i, 1);
            // With the option at token 3, the file is token 4 and the seconds token 5, and i moves
            // to 5. If the number is missing or malformed, neither token is consumed.
            if (file != nullptr && ParseInt32(value(i, 2), &seconds)) {
                Runner_SetProfileDump(file, seconds);
                i += 2;
            }
        } else if (Is(token, "-sleepmargin")) {
            int32_t margin = 0;
            if (ParseInt32(value(i, 1), &margin)) {
                // A negative margin is stored as 0, and the option still counts as given.
                Timing_SleepMargin.store(margin < 0 ? 0 : margin);
                Runner_SetSleepMarginGiven(true);
                ++i;
            }
        } else if (Is(token, "-wallpaper")) {
            LiveWallpaperMode = true;
        } else if (Is(token, "-jsonErrors")) {
            Runner_SetJsonErrors(true);
        } else if (Is(token, "-normalprocesspriority")) {
            Runner_SetNormalProcessPriority(true);
        } else if (Is(token, "-minidump") || Is(token, "-fullminidump")) {
            Minidump_Enable(Is(token, "-fullminidump"));
        } else if (Is(token, "-minidumpdir")) {
            if (const char* folder = value(i, 1)) {
                Minidump_SetDirectory(folder);
                ++i;
            }
        } else if (TakesOptionalValue(token)) {
            const char* next = value(i, 1);
            // The value is merely stepped over, because it stays in the list for whoever reads the
            // tokens.
            if (next != nullptr && next[0] != '-') ++i;
        }
        // Everything else stays a token only.
    }
    // Both masks are written on every parse, so windows chosen by an earlier one disappear when
    // their options are absent.
    DebugOverlay_WindowMask = windowMask;
    DebugOverlay_CollapsedMask = collapsedMask;
}

int32_t CommandLine_GetTokenCount()
{
    return static_cast<int32_t>(Tokens().size());
}

const char* CommandLine_GetToken(int32_t index)
{
    const std::vector<std::string>& tokens = Tokens();
    if (index < 0 || static_cast<size_t>(index) >= tokens.size()) return nullptr;
    // The pointer belongs to the stored list and is good only until the next ParseCommandLine,
    // which clears it.
    return tokens[static_cast<size_t>(index)].c_str();
}

std::vector<std::string> CommandLine_Split(const char* text)
{
    std::vector<std::string> tokens;
    if (text == nullptr) return tokens;
    std::string token;
    bool quoted = false;
    // Tells an empty quoted token from no token at all: a "" b gives three tokens, the middle one
    // empty.
    bool any = false;
    for (const char* p = text; *p != '\0'; ++p) {
        // Bytes from 0x80 up, as in UTF-8 text, would be negative in a signed char and would pass
        // the test for separators below.
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            // Quotes may open and close inside a token: -dir="my games" becomes the single token
            // -dir=my games.
            quoted = !quoted;
            any = true;
        } else if (c < '!' && !quoted) {
            // In a run of separators only the first finds a token to store, so extra spaces add no
            // empty tokens.
            if (any) tokens.push_back(token);
            token.clear();
            any = false;
        } else {
            token += static_cast<char>(c);
            any = true;
        }
    }
    // Stores the last token, which has no separator after it. A quote left open simply takes the
    // rest of the text.
    if (any) tokens.push_back(token);
    return tokens;
}
