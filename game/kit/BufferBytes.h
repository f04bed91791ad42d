#pragma once
// A buffer's bytes for game code that reads a text from it a byte at a time:
// the buffer is found from its handle when the view is made, and each read
// after that is the buffer's own position and size, as read_byte reads them
// (Buffers.h). Whatever read_byte leaves to the built-in (a handle that
// names no live buffer, a fast or aligned buffer, the last byte or past it)
// goes there the same way.
//
//   BufferBytes bytes{buffer};
//   const int64_t b = bytes.read_byte();      read_byte(buffer)
//   const int64_t n = bytes.peek_byte();      the same without moving on
//   std::string_view t;                       read_buffer(buffer, buffer_string),
//   if (bytes.peek_text(&t)) bytes.skip_text(t);  without making a string of it
//
// The view keeps the handle it was made from. The buffer's position, size
// and memory are read from the buffer at every read, so seeks, writes and
// resizes through the handle meanwhile are seen; after any buffer has been
// deleted the view finds its buffer from the handle again, so it never
// touches a freed one.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "game/kit/Buffers.h"
#include "game/kit/Value.h"

namespace kit {

class BufferBytes {
public:
    explicit BufferBytes(const Value& handle) : handle_(handle) { Find(); }

    const Value& Handle() const { return handle_; }

    // The next byte, as read_byte(handle).
    LH_KIT_INLINE int64_t read_byte()
    {
        if (seen_ != g_BuffersDeleted.load(std::memory_order_relaxed)) [[unlikely]] Find();
        IBuffer* b = buffer_;
        if (b != nullptr && b->m_Type != eBuffer_Fast && b->m_Alignment <= 1 &&
            static_cast<uint64_t>(b->m_Position) + 1 < b->m_Size) [[likely]] {
            return b->m_pData[b->m_Position++];
        }
        return kit::read_byte(handle_);
    }

    // The byte read_byte() would give next, the position left as it is; -1
    // where read_byte() would go to the built-in (the caller then asks the
    // buffer itself).
    LH_KIT_INLINE int64_t peek_byte()
    {
        if (seen_ != g_BuffersDeleted.load(std::memory_order_relaxed)) [[unlikely]] Find();
        const IBuffer* b = buffer_;
        if (b != nullptr && b->m_Type != eBuffer_Fast && b->m_Alignment <= 1 &&
            static_cast<uint64_t>(b->m_Position) + 1 < b->m_Size) [[likely]] {
            return b->m_pData[b->m_Position];
        }
        return -1;
    }

    // The text read_buffer(handle, buffer_string) would give next, as the
    // buffer's own bytes, the position left as it is; false where that read
    // is more than the bytes up to a terminator inside the buffer (an aligned
    // or fast buffer, a position at its end, a text that runs to its end),
    // and the caller reads the text itself. Good until the buffer is written
    // to or resized.
    LH_KIT_INLINE bool peek_text(std::string_view* text)
    {
        if (seen_ != g_BuffersDeleted.load(std::memory_order_relaxed)) [[unlikely]] Find();
        const IBuffer* b = buffer_;
        if (b == nullptr || b->m_Type == eBuffer_Fast || b->m_Alignment > 1 || b->m_Position >= b->m_Size) return false;
        const auto* start = b->m_pData + b->m_Position;
        const auto* end = static_cast<const uint8_t*>(std::memchr(start, 0, b->m_Size - b->m_Position));
        if (end == nullptr) return false;
        *text = std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(end - start));
        return true;
    }

    // Moves on past the text peek_text() gave and its terminator, as reading
    // it moves on.
    LH_KIT_INLINE void skip_text(std::string_view text) { buffer_->m_Position += static_cast<uint32_t>(text.size() + 1); }

private:
    void Find()
    {
        seen_ = g_BuffersDeleted.load(std::memory_order_relaxed);
        const bool tagged = handle_.v.Kind() == KIND_REF &&
                            static_cast<int32_t>(static_cast<uint64_t>(handle_.v.v64) >> 32) == REFTYPE_BUFFER;
        buffer_ = tagged ? Buffer_GetByIndex(handle_.v.v32) : nullptr;
    }

    Value handle_;
    IBuffer* buffer_ = nullptr;
    uint64_t seen_ = 0;
};

} // namespace kit
