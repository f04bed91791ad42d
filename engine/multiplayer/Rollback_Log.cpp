// The rollback log, its environment switches, the ring's assertion and the
// break after a sync-test mismatch.

#include "engine/multiplayer/Rollback_Log.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include <strings.h>
#include <unistd.h>

#include "engine/Files/Window/Window_Main.h"
#include "host/os/Clock.h"
#include "host/os/Env.h"
#include "host/window/WindowSystem.h"

namespace {

// Writes log lines with a time stamp to a file or stdout, and ends the process on a failed
// assertion. The switches are read from the environment at the first log call and kept in one
// shared record, which the assertion path also uses to flush the file.
constexpr size_t kEnvValueChars = 1024;
constexpr size_t kAssertionBytes = 1024;
constexpr const char* kAssertionTitle = "GGPO Assertion Failed";

// The clock starts with the first line written, which is therefore stamped 0.000.
struct LogState {
    bool decided = false;
    bool enabled = false;
    bool toFile = false;
    bool started = false;
    int64_t startMs = 0;
    FILE* file = nullptr;
};

LogState LogSwitches;

// Reads the environment once, on the first call; a file that could not be
// made is tried again at the next line.
void OpenLogFile()
{
    if (!LogSwitches.toFile || LogSwitches.file != nullptr) return;
    char name[64];
    // The process id keeps two games started in the same directory from writing over each other's
    // log.
    std::snprintf(name, sizeof name, "log-%d.log", static_cast<int>(getpid()));
    LogSwitches.file = std::fopen(name, "w");
}

} // namespace

// True for a non-zero leading number or for "true" in any case: "1", "-3" and "TRUE" switch on,
// while "0", "yes" and an empty value do not.
bool Rollback_EnvFlag(const char* name)
{
    const std::optional<std::string> value = HostEnv_Get(name);
    if (!value || value->empty()) return false;
    const std::string text = value->substr(0, kEnvValueChars);
    if (std::strtol(text.c_str(), nullptr, 10) != 0) return true;
    return strcasecmp(text.c_str(), "true") == 0;
}

void Rollback_Log(const char* format, ...)
{
    if (!LogSwitches.decided) {
        // Later changes to the environment have no effect. The file switch is read only if logging
        // itself is on.
        LogSwitches.decided = true;
        LogSwitches.enabled = Rollback_EnvFlag("ggpo_log");
        if (LogSwitches.enabled) LogSwitches.toFile = Rollback_EnvFlag("ggpo_log_file");
    }
    if (!LogSwitches.enabled) return;
    OpenLogFile();
    const int64_t now = HostClock_Milliseconds();
    if (!LogSwitches.started) {
        LogSwitches.started = true;
        LogSwitches.startMs = now;
    }
    const int64_t elapsed = now - LogSwitches.startMs;
    // If the file cannot be opened, the line goes to stdout instead of being lost.
    FILE* out = LogSwitches.file != nullptr ? LogSwitches.file : stdout;
    // 12345 ms is printed as 12.345.
    std::fprintf(out, "%d.%03d : ", static_cast<int>(elapsed / 1000), static_cast<int>(elapsed % 1000));
    va_list args;
    va_start(args, format);
    std::vfprintf(out, format, args);
    va_end(args);
    // Flushed line by line, so the log is complete up to a crash.
    std::fflush(out);
}

void Rollback_ShowAssertion(const char* text)
{
    HostWindowSystem* host = Window_GetHostSystem();
    const char* buttons[] = {"OK"};
    // A headless host logs the box's texts itself.
    if (host != nullptr) {
        host->MessageBox(HostMessageBoxKind::Warning, kAssertionTitle, text, buttons, 1, 0, 0);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", kAssertionTitle, text);
    std::fflush(stderr);
}

// Does not return. The text is logged before the box is shown, since the box may wait for the
// user.
void Rollback_AssertionFailed(const char* expression, const char* source, int line)
{
    char text[kAssertionBytes];
    std::snprintf(text, sizeof text, "Assertion: %s @ %s:%d (pid:%d)", expression, source, line,
                  static_cast<int>(getpid()));
    // Passed as an argument, because an expression such as a % b would be misread as a format.
    Rollback_Log("%s\n\n\n\n", text);
    Rollback_ShowAssertion(text);
    if (LogSwitches.file != nullptr) std::fflush(LogSwitches.file);
    // _Exit skips the flushing of open streams that a normal exit does, so it is done here.
    std::fflush(nullptr);
    // A failure code, so whoever started the game sees that it did not end well.
    std::_Exit(EXIT_FAILURE);
}

void Rollback_BreakIfDebugged()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Tests whether the line starts with the label, which is 10 characters long; the number is
        // read from there, past the blanks.
        if (line.rfind("TracerPid:", 0) != 0) continue;
        // Raised only with a tracer attached, as SIGTRAP would otherwise end the process by
        // default.
        if (std::strtol(line.c_str() + 10, nullptr, 10) != 0) std::raise(SIGTRAP);
        return;
    }
}
