#include "engine/Platform/TextBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Platform/MemoryManager.h"

char* TextBuffer::Reserve(int32_t n)
{
    if (n < 0) n = 0;
    if (static_cast<int64_t>(capacity) - length - 1 < n && !Grow(n)) return nullptr;
    return text + length;
}

bool TextBuffer::Grow(int32_t bytesNeeded)
{
    if (bytesNeeded < 0) bytesNeeded = 0;
    // 64-bit arithmetic: the growth by half must not wrap for large texts.
    const int64_t required = static_cast<int64_t>(length) + bytesNeeded;
    if (required + 1 > INT32_MAX) {
        ReportRuntimeError("Text buffer cannot grow past %d bytes", INT32_MAX);
        return false;
    }
    int64_t newCapacity = static_cast<int64_t>(capacity != 0 ? capacity : bytesNeeded) * 3 / 2;
    if (newCapacity < required) newCapacity = required * 3 / 2;
    // The room for the terminating NUL, which the growth by half alone misses
    // for a one-byte request on an empty buffer.
    newCapacity = std::min<int64_t>(std::max(newCapacity, required + 1), INT32_MAX);

    auto* grown = static_cast<char*>(
        MemoryManager_Alloc(static_cast<uint64_t>(newCapacity), "Platform/MemoryManager", __LINE__, false));
    if (grown == nullptr) return false;
    if (text != nullptr) std::memcpy(grown, text, static_cast<size_t>(capacity));
    MemoryManager_Free(text);
    text = grown;
    capacity = static_cast<int32_t>(newCapacity);
    return true;
}

void TextBuffer::Free()
{
    MemoryManager_Free(text);
    text = nullptr;
    capacity = 0;
    length = 0;
}
