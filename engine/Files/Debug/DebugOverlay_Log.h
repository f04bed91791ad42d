#pragma once
// The overlay's log: everything written to the engine's debug console, kept
// as one text of about the last 10,240 characters under "g_ImGuiTextMutex".
// Writers may be on any thread.

#include <cstddef>
#include <string>

constexpr size_t DebugOverlay_LogLimit = 10240;

// The console output hook: appends the text and drops the oldest whole lines.
void DebugOverlay_CaptureLogText(const char* text);
// Makes the capture the console's output hook; a hook installed before stays
// behind it and still receives every text.
void DebugOverlay_InstallLogCapture();

// A copy of the log text; emptying it ("Clear").
std::string DebugOverlay_LogText();
void DebugOverlay_ClearLog();

// Runs f with the log text while holding the lock.
template <typename F>
void DebugOverlay_WithLogText(F&& f);

// ---- details ----

struct Mutex;
Mutex* DebugOverlay_LogMutex();
const std::string& DebugOverlay_LockedLogText();
void DebugOverlay_LockLog();
void DebugOverlay_UnlockLog();

template <typename F>
void DebugOverlay_WithLogText(F&& f)
{
    DebugOverlay_LockLog();
    try {
        f(DebugOverlay_LockedLogText());
    } catch (...) {
        DebugOverlay_UnlockLog();
        throw;
    }
    DebugOverlay_UnlockLog();
}
