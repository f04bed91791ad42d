#pragma once
// A growable text used by error texts and diagnostics (the disassembler, the
// operand texts of invalid-operation errors). Its storage always comes from
// the memory manager, whichever call grows it.

#include <cstdint>

struct TextBuffer {
    char* text = nullptr;
    int32_t capacity = 0;
    int32_t length = 0;

    // Makes room for n more bytes plus a terminating NUL after the current
    // length and returns the write position (text + length). Null when the
    // room cannot be had; the buffer is then unchanged.
    char* Reserve(int32_t n);
    // Grows the storage to hold at least bytesNeeded more bytes plus a NUL;
    // false (buffer unchanged) when it cannot.
    bool Grow(int32_t bytesNeeded);
    // Frees the text and empties the record.
    void Free();
};
