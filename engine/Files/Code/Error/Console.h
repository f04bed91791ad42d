#pragma once
// Text outputs that every part of the engine logs to.
//
// DebugConsole: engine debug messages and script prints.
// OutputConsole: the start-up banner and "ERROR!!! :: " lines.
// TErrStreamConsole: collects the pieces of one error text in memory.
// DummyConsole: swallows everything.
//
// Texts that come from game data or scripts must never be used as the format:
// write them through "%s" (or Puts).

#include <cstdarg>
#include <cstddef>

#define LH_PRINTF_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

class tagIConsole {
public:
    constexpr tagIConsole() = default;
    virtual ~tagIConsole() = default;
    tagIConsole(const tagIConsole&) = delete;
    tagIConsole& operator=(const tagIConsole&) = delete;

    virtual bool IsAvailable() const = 0;
    // Formats and writes. Returns the written text where the console keeps it
    // (TErrStreamConsole), else null.
    virtual const char* OutputV(const char* format, va_list args) = 0;

    const char* Output(const char* format, ...) LH_PRINTF_FORMAT(2, 3);
    // Writes a text as it is, never reading it as a format.
    const char* Puts(const char* text) { return Output("%s", text != nullptr ? text : ""); }
};

// The process's two line consoles. Each call formats into 4,096 bytes (longer
// output is cut) and writes, in order: to ConsoleOutputHook when installed;
// to the debugger output with "-outputdebugstring"; appended to the console's
// file ("-output" for the OutputConsole, "-debugoutput" for the DebugConsole;
// opened and closed again for every call) when one was given; then to
// standard output with every "\r\n" and "\n\r" folded into "\n", flushed
// after each call. Only standard output sees the folding. No lock is taken:
// lines of different threads may interleave, but each call writes its text
// with a single stdio call per sink.
class TConsole final : public tagIConsole {
public:
    static constexpr size_t FormatBytes = 4096;

    // fileSink selects the file option that applies: 1 for the debug console,
    // 0 for the output console.
    explicit constexpr TConsole(unsigned char fileSink) : fileSink_(fileSink) {}

    bool IsAvailable() const override { return true; }
    const char* OutputV(const char* format, va_list args) override;

    unsigned char FileSink() const { return fileSink_; }

private:
    unsigned char fileSink_;
};

// Gathers an error text: each call formats into a 16,384-byte area of its own
// (longer output is cut) and appends it to a growing buffer owned through the
// memory manager (102,400 bytes to start with).
class TErrStreamConsole final : public tagIConsole {
public:
    static constexpr size_t InitialCapacity = 102400;
    static constexpr size_t PieceBytes = 16384;

    TErrStreamConsole();
    ~TErrStreamConsole() override;

    bool IsAvailable() const override { return true; }
    // Returns a pointer to the appended text inside the buffer (valid until the
    // next append).
    const char* OutputV(const char* format, va_list args) override;

    const char* Text() const { return buffer_; }
    size_t Length() const { return length_; }
    size_t Capacity() const { return capacity_; }

private:
    char* buffer_ = nullptr;
    size_t length_ = 0;
    size_t capacity_ = 0;
};

// Discards everything.
class DummyConsole final : public tagIConsole {
public:
    constexpr DummyConsole() = default;
    bool IsAvailable() const override { return true; }
    const char* OutputV(const char*, va_list) override { return nullptr; }
};

extern TConsole DebugConsole;
extern TConsole OutputConsole;
extern DummyConsole TheDummyConsole;

// Formats into 1,024 bytes (longer text is cut) and writes it to the
// DebugConsole; offered to extensions as their debug print.
void Console_Printf(const char* format, ...) LH_PRINTF_FORMAT(1, 2);
