#include "engine/Files/Code/Error/Console.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Code/VM/DebuggerLink.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"
#include "host/os/DebugOutput.h"

constinit TConsole DebugConsole{1};
constinit TConsole OutputConsole{0};
constinit DummyConsole TheDummyConsole;

const char* tagIConsole::Output(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* written = OutputV(format, args);
    va_end(args);
    return written;
}

namespace {

// Folds each "\r\n" and each "\n\r" into one "\n"; a lone "\r" stays.
// out must hold at least as many bytes as text (the result never grows).
size_t FoldLineBreaks(const char* text, char* out)
{
    size_t n = 0;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        const char c = text[i];
        const char next = text[i + 1];
        if ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) {
            out[n++] = '\n';
            ++i;
        } else {
            out[n++] = c;
        }
    }
    out[n] = '\0';
    return n;
}

} // namespace

const char* TConsole::OutputV(const char* format, va_list args)
{
    if (format == nullptr) return nullptr;

    char text[FormatBytes];
    if (std::vsnprintf(text, sizeof text, format, args) < 0) return nullptr;

    if (g_DebuggerLink.captureOutputOn()) g_DebuggerLink.captureOutput(text);

    const ConsoleOutputHookFn hook = ConsoleOutputHook;
    if (hook != nullptr) hook(text);

    if (Runner_OutputDebugString()) Host_OutputDebugString(text);

    // The file is opened and closed for every line, so that no handle is
    // shared between threads and every line is on disk once the call returns.
    std::string fileName;
    if (Runner_GetConsoleFile(fileSink_, &fileName)) {
        if (std::FILE* file = std::fopen(fileName.c_str(), "a+")) {
            std::fputs(text, file);
            std::fclose(file);
        }
    }

    char folded[FormatBytes];
    const size_t length = FoldLineBreaks(text, folded);
    std::fwrite(folded, 1, length, stdout);
    std::fflush(stdout);
    return nullptr;
}

TErrStreamConsole::TErrStreamConsole()
{
    buffer_ = static_cast<char*>(MemoryManager_Alloc(InitialCapacity, __FILE__, __LINE__, true));
    capacity_ = buffer_ != nullptr ? InitialCapacity : 0;
}

TErrStreamConsole::~TErrStreamConsole()
{
    MemoryManager_Free(buffer_);
}

const char* TErrStreamConsole::OutputV(const char* format, va_list args)
{
    if (format == nullptr || buffer_ == nullptr) return nullptr;

    char piece[PieceBytes];
    if (std::vsnprintf(piece, sizeof piece, format, args) < 0) return nullptr;
    const size_t pieceLength = std::strlen(piece);

    if (length_ + pieceLength + 2 >= capacity_) {
        const size_t grown = capacity_ + pieceLength + 1024;
        void* resized = MemoryManager_Realloc(buffer_, grown, __FILE__, __LINE__, true);
        // Without more room the piece is dropped; what was collected stays.
        if (resized == nullptr) return nullptr;
        buffer_ = static_cast<char*>(resized);
        capacity_ = grown;
    }
    char* appended = buffer_ + length_;
    std::memcpy(appended, piece, pieceLength + 1);
    length_ += pieceLength;
    return appended;
}

void Console_Printf(const char* format, ...)
{
    if (format == nullptr) return;
    char text[1024];
    va_list args;
    va_start(args, format);
    const int result = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (result < 0) return;
    DebugConsole.Puts(text);
}
