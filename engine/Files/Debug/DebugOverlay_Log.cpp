// The log text behind the overlay's console window and its trimming.

#include "engine/Files/Debug/DebugOverlay_Log.h"

#include <atomic>

#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Platform/Mutex.h"

namespace {

std::string LogText;
std::atomic<ConsoleOutputHookFn> Behind{nullptr};

// The end of the line break at i ("\n", "\r", "\r\n" or "\n\r"), or i when
// none starts there.
size_t BreakEnd(const std::string& s, size_t i)
{
    const char c = s[i];
    if (c != '\n' && c != '\r') return i;
    const char pair = c == '\n' ? '\r' : '\n';
    return i + 1 < s.size() && s[i + 1] == pair ? i + 2 : i + 1;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void Trim(std::string& s)
{
    if (s.size() <= DebugOverlay_LogLimit) return;
    const size_t cut = s.size() - DebugOverlay_LogLimit;
    for (size_t i = 0; i < s.size();) {
        const size_t end = BreakEnd(s, i);
        if (end == i) {
            ++i;
            continue;
        }
        if (end > cut) {
            s.erase(0, end);
            return;
        }
        i = end;
    }
    // One line longer than the log itself would otherwise grow for ever:
    // past twice the limit its oldest characters go, at a character boundary.
    if (s.size() > 2 * DebugOverlay_LogLimit) {
        size_t at = cut;
        while (at < s.size() && IsContinuation(s[at])) ++at;
        s.erase(0, at);
    }
}

} // namespace

Mutex* DebugOverlay_LogMutex()
{
    static Mutex* const lock = Mutex_Create(new Mutex(), "g_ImGuiTextMutex");
    return lock;
}

void DebugOverlay_LockLog() { Mutex_Lock(DebugOverlay_LogMutex()); }
void DebugOverlay_UnlockLog() { Mutex_Unlock(DebugOverlay_LogMutex()); }
const std::string& DebugOverlay_LockedLogText() { return LogText; }

void DebugOverlay_CaptureLogText(const char* text)
{
    if (text != nullptr) {
        DebugOverlay_LockLog();
        LogText.append(text);
        Trim(LogText);
        DebugOverlay_UnlockLog();
    }
    if (const ConsoleOutputHookFn behind = Behind.load(std::memory_order_acquire)) behind(text);
}

void DebugOverlay_InstallLogCapture()
{
    DebugOverlay_LogMutex();
    if (ConsoleOutputHook == &DebugOverlay_CaptureLogText) return;
    Behind.store(ConsoleOutputHook, std::memory_order_release);
    ConsoleOutputHook = &DebugOverlay_CaptureLogText;
}

std::string DebugOverlay_LogText()
{
    std::string copy;
    DebugOverlay_WithLogText([&](const std::string& text) { copy = text; });
    return copy;
}

void DebugOverlay_ClearLog()
{
    DebugOverlay_LockLog();
    LogText.clear();
    DebugOverlay_UnlockLog();
}
