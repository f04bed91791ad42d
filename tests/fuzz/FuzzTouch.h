#pragma once
// Reads every byte of what a reader handed back, so that the sanitizer sees
// a piece that reaches past the memory it was cut from.

#include <cstddef>

inline void FuzzTouch(const void* bytes, size_t length)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    volatile unsigned char sink = 0;
    for (size_t i = 0; i < length; ++i) sink = sink ^ p[i];
}
