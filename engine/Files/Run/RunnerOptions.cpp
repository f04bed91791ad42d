#include "engine/Files/Run/RunnerOptions.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> ErrorDialogs{true};
std::atomic<bool> JsonErrors{false};
std::atomic<bool> OutputDebugStringMirror{false};

// Console lines are written from any thread, so the names are read under a
// lock; the flags let a console without a file skip the lock entirely.
std::mutex ConsoleFileLock;
std::string ConsoleFileNames[2];
std::atomic<bool> ConsoleFileGiven[2] = {false, false};

} // namespace

bool Runner_ErrorDialogsEnabled() { return ErrorDialogs.load(std::memory_order_relaxed); }
void Runner_SetErrorDialogsEnabled(bool enabled) { ErrorDialogs.store(enabled, std::memory_order_relaxed); }

bool Runner_JsonErrors() { return JsonErrors.load(std::memory_order_relaxed); }
void Runner_SetJsonErrors(bool json) { JsonErrors.store(json, std::memory_order_relaxed); }

bool Runner_OutputDebugString() { return OutputDebugStringMirror.load(std::memory_order_relaxed); }
void Runner_SetOutputDebugString(bool mirror) { OutputDebugStringMirror.store(mirror, std::memory_order_relaxed); }

void Runner_SetConsoleFile(unsigned char sink, const char* utf8Name)
{
    if (sink > ConsoleFileSink_Debug) return;
    std::lock_guard<std::mutex> lock(ConsoleFileLock);
    const bool given = utf8Name != nullptr && utf8Name[0] != '\0';
    ConsoleFileNames[sink] = given ? utf8Name : "";
    ConsoleFileGiven[sink].store(given, std::memory_order_release);
}

bool Runner_GetConsoleFile(unsigned char sink, std::string* utf8Name)
{
    if (sink > ConsoleFileSink_Debug) return false;
    if (!ConsoleFileGiven[sink].load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(ConsoleFileLock);
    if (ConsoleFileNames[sink].empty()) return false;
    if (utf8Name != nullptr) *utf8Name = ConsoleFileNames[sink];
    return true;
}
