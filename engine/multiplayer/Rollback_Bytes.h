#pragma once
// Little-endian fields of a rollback state, packed without padding.
//
// The writer appends to an engine buffer, growing a grow buffer by doubling
// so that a state of any size costs a logarithmic number of copies. The
// reader takes fields from the buffer's position and checks each against
// the bytes that remain, so a cut or corrupt state is noticed at the field
// that runs past its end instead of reading whatever lies beyond it.
// Main thread only.

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/Files/Buffer/IBuffer.h"

static_assert(std::endian::native == std::endian::little, "state fields are copied as the host stores them");

class RollbackByteWriter {
public:
    explicit RollbackByteWriter(IBuffer* buffer) : buffer_(buffer) {}

    bool Ok() const { return ok_; }
    uint32_t Position() const { return buffer_->m_Position; }

    void U8(uint8_t v) { Put(&v, 1); }
    void S16(int16_t v) { Put(&v, 2); }
    void U32(uint32_t v) { Put(&v, 4); }
    void S32(int32_t v) { Put(&v, 4); }
    void F32(float v) { Put(&v, 4); }
    void F64(double v) { Put(&v, 8); }
    void U64(uint64_t v) { Put(&v, 8); }
    // The text's bytes and a NUL; no text at all is written as the text
    // "\x04", which is how the engine's buffers spell a missing string.
    void String(const char* text)
    {
        if (text == nullptr) text = "\x04";
        Put(text, std::strlen(text) + 1);
    }
    void Bytes(const void* data, size_t n) { Put(data, n); }
    // Overwrites 4 bytes written earlier (a count known only afterwards).
    void PatchS32(uint32_t at, int32_t v)
    {
        if (ok_ && static_cast<uint64_t>(at) + 4 <= buffer_->m_Size) std::memcpy(buffer_->m_pData + at, &v, 4);
    }

private:
    void Put(const void* data, size_t n)
    {
        if (!ok_) return;
        const uint64_t end = static_cast<uint64_t>(buffer_->m_Position) + n;
        if (end > buffer_->m_Size && buffer_->m_Type == eBuffer_Grow && end <= BUFFER_MAX_SIZE) {
            uint64_t size = buffer_->m_Size != 0 ? buffer_->m_Size : 128;
            while (size < end) size *= 2;
            if (size > BUFFER_MAX_SIZE) size = BUFFER_MAX_SIZE;
            buffer_->Resize(static_cast<int>(size));
        }
        if (end > buffer_->m_Size) {
            ok_ = false;
            return;
        }
        std::memcpy(buffer_->m_pData + buffer_->m_Position, data, n);
        buffer_->m_Position = static_cast<uint32_t>(end);
        buffer_->NoteUsed(end);
    }

    IBuffer* buffer_;
    bool ok_ = true;
};

class RollbackByteReader {
public:
    explicit RollbackByteReader(IBuffer* buffer) : buffer_(buffer) {}

    // Bytes between the position and the end of what the buffer holds (its
    // used size for a grow buffer, else its size).
    uint32_t Left() const
    {
        const uint32_t end = buffer_->m_Type == eBuffer_Grow ? buffer_->m_UsedSize : buffer_->m_Size;
        return end > buffer_->m_Position ? end - buffer_->m_Position : 0;
    }
    uint32_t Position() const { return buffer_->m_Position; }

    // Each false, with the position unchanged, when the field does not fit.
    bool U8(uint8_t* v) { return Take(v, 1); }
    bool S16(int16_t* v) { return Take(v, 2); }
    bool U32(uint32_t* v) { return Take(v, 4); }
    bool S32(int32_t* v) { return Take(v, 4); }
    bool F32(float* v) { return Take(v, 4); }
    bool F64(double* v) { return Take(v, 8); }
    bool U64(uint64_t* v) { return Take(v, 8); }
    bool Bytes(void* out, size_t n) { return Take(out, n); }
    // A text up to its NUL, in place in the buffer (valid while the buffer
    // is unchanged); null when no NUL comes before the end.
    const char* String()
    {
        const uint32_t left = Left();
        if (left == 0) return nullptr;
        const char* start = reinterpret_cast<const char*>(buffer_->m_pData + buffer_->m_Position);
        const void* nul = std::memchr(start, 0, left);
        if (nul == nullptr) return nullptr;
        buffer_->m_Position += static_cast<uint32_t>(static_cast<const char*>(nul) - start) + 1;
        return start;
    }

private:
    bool Take(void* out, size_t n)
    {
        if (n > Left()) return false;
        std::memcpy(out, buffer_->m_pData + buffer_->m_Position, n);
        buffer_->m_Position += static_cast<uint32_t>(n);
        return true;
    }

    IBuffer* buffer_;
};
