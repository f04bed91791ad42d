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
    // The writer works on its own copy of the buffer's position and hands
    // it back (with the used size) when it ends or grows the buffer, so a
    // field costs a bounds check and a store. Only one writer may work on a
    // buffer at a time, and nothing else may move its position meanwhile.
    explicit RollbackByteWriter(IBuffer* buffer)
        : buffer_(buffer), data_(buffer->m_pData), position_(buffer->m_Position), size_(buffer->m_Size)
    {
    }
    ~RollbackByteWriter() { Flush(); }
    RollbackByteWriter(const RollbackByteWriter&) = delete;
    RollbackByteWriter& operator=(const RollbackByteWriter&) = delete;

    bool Ok() const { return ok_; }
    uint32_t Position() const { return position_; }

    void U8(uint8_t v) { PutFixed<1>(&v); }
    void S16(int16_t v) { PutFixed<2>(&v); }
    void U32(uint32_t v) { PutFixed<4>(&v); }
    void S32(int32_t v) { PutFixed<4>(&v); }
    void F32(float v) { PutFixed<4>(&v); }
    void F64(double v) { PutFixed<8>(&v); }
    void U64(uint64_t v) { PutFixed<8>(&v); }
    // The text's bytes and a NUL; no text at all is written as the text
    // "\x04", which is how the engine's buffers spell a missing string.
    void String(const char* text)
    {
        if (text == nullptr) text = "\x04";
        Put(text, std::strlen(text) + 1);
    }
    // A text whose length (NUL included) the caller already knows.
    void String(const char* text, size_t bytesWithNul) { Put(text, bytesWithNul); }
    void Bytes(const void* data, size_t n) { Put(data, n); }
    // Room for n bytes at the position, which the caller fills at once;
    // null when they do not fit as the buffer stands (the ordinary fields
    // then grow it or fail the writer). With slack, that many bytes from
    // the position must fit as well: the caller may write them, and what
    // lies past the n is not kept.
    uint8_t* Claim(size_t n, size_t slack = 0)
    {
        if (static_cast<uint64_t>(position_) + (n > slack ? n : slack) > size_) return nullptr;
        uint8_t* at = data_ + position_;
        position_ += static_cast<uint32_t>(n);
        return at;
    }
    // Room for n bytes at the position, which the caller fills at once,
    // grown as the ordinary fields grow it; null when the writer has failed.
    uint8_t* Room(size_t n)
    {
        if (uint8_t* at = Claim(n)) return at;
        if (!MakeRoom(static_cast<uint64_t>(position_) + n)) return nullptr;
        uint8_t* at = data_ + position_;
        position_ += static_cast<uint32_t>(n);
        return at;
    }
    // Gives back the last n bytes claimed, unwritten.
    void Unclaim(uint32_t n) { position_ -= n <= position_ ? n : position_; }
    // Overwrites 4 bytes written earlier (a count known only afterwards).
    void PatchS32(uint32_t at, int32_t v)
    {
        if (ok_ && static_cast<uint64_t>(at) + 4 <= size_) std::memcpy(data_ + at, &v, 4);
    }

private:
    template <size_t N>
    void PutFixed(const void* data)
    {
        if (static_cast<uint64_t>(position_) + N <= size_) {
            std::memcpy(data_ + position_, data, N);
            position_ += static_cast<uint32_t>(N);
            return;
        }
        PutSlow(data, N);
    }

    void Put(const void* data, size_t n)
    {
        if (static_cast<uint64_t>(position_) + n <= size_) {
            std::memcpy(data_ + position_, data, n);
            position_ += static_cast<uint32_t>(n);
            return;
        }
        PutSlow(data, n);
    }

    void PutSlow(const void* data, size_t n)
    {
        const uint64_t end = static_cast<uint64_t>(position_) + n;
        if (!MakeRoom(end)) return;
        std::memcpy(data_ + position_, data, n);
        position_ = static_cast<uint32_t>(end);
    }

    // The bytes up to end do not fit: a grow buffer doubles until they do
    // (up to the buffer limit); any other buffer, or one at its limit,
    // fails the writer, which then writes nothing more.
    bool MakeRoom(uint64_t end)
    {
        if (!ok_) return false;
        if (end > size_ && buffer_->m_Type == eBuffer_Grow && end <= BUFFER_MAX_SIZE) {
            Flush();
            uint64_t size = buffer_->m_Size != 0 ? buffer_->m_Size : 128;
            while (size < end) size *= 2;
            if (size > BUFFER_MAX_SIZE) size = BUFFER_MAX_SIZE;
            buffer_->Resize(static_cast<int>(size));
            data_ = buffer_->m_pData;
            size_ = buffer_->m_Size;
        }
        if (end > size_) {
            // No room is left to the fast paths either.
            ok_ = false;
            size_ = 0;
            return false;
        }
        return true;
    }

    void Flush()
    {
        buffer_->m_Position = position_;
        if (position_ > buffer_->m_UsedSize) buffer_->NoteUsed(position_);
    }

    IBuffer* buffer_;
    uint8_t* data_;
    uint32_t position_;
    uint32_t size_;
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
    // True when the next n bytes are those given; the position then moves
    // past them, else it stays.
    bool SkipIfEqual(const void* bytes, size_t n)
    {
        if (n > Left()) return false;
        // Variable names are short: a loop beats a call.
        const uint8_t* at = buffer_->m_pData + buffer_->m_Position;
        const auto* expected = static_cast<const uint8_t*>(bytes);
        for (size_t i = 0; i < n; ++i) {
            if (at[i] != expected[i]) return false;
        }
        buffer_->m_Position += static_cast<uint32_t>(n);
        return true;
    }
    // The bytes from the position in place (Left() of them), and a move
    // past n of them, n at most Left().
    const uint8_t* Here() const { return buffer_->m_pData + buffer_->m_Position; }
    void Advance(uint32_t n) { buffer_->m_Position += n <= Left() ? n : Left(); }
    // The next n bytes in place, moving past them; null (position
    // unchanged) when fewer are left.
    const uint8_t* TakeInPlace(size_t n)
    {
        if (n > Left()) return nullptr;
        const uint8_t* at = buffer_->m_pData + buffer_->m_Position;
        buffer_->m_Position += static_cast<uint32_t>(n);
        return at;
    }
    // The next u32 without moving past it.
    bool PeekU32(uint32_t* v)
    {
        if (Left() < 4) return false;
        std::memcpy(v, buffer_->m_pData + buffer_->m_Position, 4);
        return true;
    }
    // A text up to its NUL, in place in the buffer (valid while the buffer
    // is unchanged); null when no NUL comes before the end.
    // With length, the text's length without the NUL is stored there.
    const char* String(size_t* length = nullptr)
    {
        const uint32_t left = Left();
        if (left == 0) return nullptr;
        const char* start = reinterpret_cast<const char*>(buffer_->m_pData + buffer_->m_Position);
        const void* nul = std::memchr(start, 0, left);
        if (nul == nullptr) return nullptr;
        const auto n = static_cast<size_t>(static_cast<const char*>(nul) - start);
        buffer_->m_Position += static_cast<uint32_t>(n) + 1;
        if (length != nullptr) *length = n;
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
