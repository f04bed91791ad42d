// The byte buffer's construction and the operations at the position and at
// an offset: typed writes and reads, seeking, peek and poke, resizing, the
// raw byte runs and the text helpers; then the fast (byte-only) class.

#include "engine/Files/Buffer/IBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/Files/Buffer/Buffer_Encoding.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTag = "Files/Buffer/IBuffer";

// A cleared block, or null without any report: a buffer that cannot get its
// memory stays as it was, and the caller answers with a result code.
uint8_t* AllocBlock(uint64_t bytes)
{
    // Asks for no alignment of its own: callers add their alignment to the size and round the
    // start up with AlignUp.
    auto* block = static_cast<uint8_t*>(MemoryManager_AllocAligned(bytes, 1, kTag, __LINE__));
    if (block != nullptr) std::memset(block, 0, bytes);
    return block;
}

// Works for powers of two only, which Buffer_AlignmentFor guarantees: 0x1003 with alignment 16
// becomes 0x1010.
uint8_t* AlignUp(uint8_t* p, uint32_t alignment)
{
    const uintptr_t a = alignment;
    return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + a - 1) & ~(a - 1));
}

uint32_t ClampPosition(int64_t position)
{
    if (position < 0) return 0;
    return position > BUFFER_MAX_SIZE ? BUFFER_MAX_SIZE : static_cast<uint32_t>(position);
}

bool ValidDataType(int dataType)
{
    return dataType >= eBuffer_U8 && dataType <= eBuffer_Text;
}

bool IsTextType(int dataType)
{
    return dataType == eBuffer_String || dataType == eBuffer_Text;
}

// The text at data[offset..size): up to its first 0 byte or the end.
uint32_t TextLength(const uint8_t* data, uint32_t offset, uint32_t size)
{
    // Also keeps size - offset below from going under zero, which would send memchr far outside
    // the block.
    if (offset >= size) return 0;
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data + offset, 0, size - offset));
    return nul != nullptr ? static_cast<uint32_t>(nul - (data + offset)) : size - offset;
}

void AssignText(RValue* out, const uint8_t* text, uint32_t length)
{
    // The text in the buffer may end without a 0 byte, so it gets one in a temporary copy before
    // it becomes a string value.
    auto* copy = static_cast<char*>(MemoryManager_Alloc(static_cast<uint64_t>(length) + 1, kTag, __LINE__, false));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    RValue_AssignString(out, copy);
    MemoryManager_Free(copy);
}

} // namespace

// ---- sizes and alignment ------------------------------------------------------------

int Buffer_SizeOfType(int dataType)
{
    switch (dataType) {
    case eBuffer_U8:
    case eBuffer_S8:
    case eBuffer_Bool:
        return 1;
    case eBuffer_U16:
    case eBuffer_S16:
    case eBuffer_F16:
        return 2;
    case eBuffer_U32:
    case eBuffer_S32:
    case eBuffer_F32:
        return 4;
    case eBuffer_F64:
    case eBuffer_U64:
        return 8;
    // Texts and unknown codes give 0, which the callers take as "no fixed size".
    default:
        return 0;
    }
}

uint32_t Buffer_AlignmentFor(int requested)
{
    // Only the low nine bits count, and the result is a power of two from 1 to 512: 12 gives 16
    // and 300 gives 512, while 0 and 512 both give 1.
    const uint32_t a = static_cast<uint32_t>(requested) & 511u;
    if (a == 0) return 1;
    uint32_t p = 1;
    while (p < a) p <<= 1;
    return p;
}

// ---- construction ---------------------------------------------------------------------

IBuffer::IBuffer()
{
    m_Scratch.flags = 0;
    m_Scratch.kind = KIND_UNDEFINED;
}

IBuffer::IBuffer(int size, int type, int alignment) : IBuffer()
{
    m_Type = static_cast<uint32_t>(type);
    m_Alignment = Buffer_AlignmentFor(alignment);
    const uint32_t usable = size > 0 ? static_cast<uint32_t>(size) : 0;
    // The extra alignment bytes leave room to move the start up: 100 usable bytes at alignment 16
    // take a block of 116, and the start moves by at most 15.
    const uint64_t blockSize = static_cast<uint64_t>(usable) + m_Alignment;
    m_pBlock = AllocBlock(blockSize);
    // Returns before m_Size is set, so a failed allocation does not claim any usable bytes.
    if (m_pBlock == nullptr) return;
    m_BlockSize = static_cast<uint32_t>(blockSize);
    m_Allocated = m_BlockSize;
    m_pData = AlignUp(m_pBlock, m_Alignment);
    m_Size = usable;
}

// Uses the caller's block in place, without rounding its start up. m_Allocated is the given size
// without the alignment, which keeps the clearing in the destructor and the room computed by
// Resize inside that block.
IBuffer::IBuffer(void* data, int size, int type, int alignment, bool owns) : IBuffer()
{
    m_Type = static_cast<uint32_t>(type);
    m_Alignment = Buffer_AlignmentFor(alignment);
    m_pBlock = static_cast<uint8_t*>(data);
    m_pData = m_pBlock;
    m_Size = data != nullptr && size > 0 ? static_cast<uint32_t>(size) : 0;
    m_BlockSize = m_Size + m_Alignment;
    m_Allocated = m_Size;
    m_Owns = owns;
}

IBuffer::~IBuffer()
{
    m_Scratch.Free();
    if (m_Owns && m_pBlock != nullptr) {
        // A live wallpaper shares the machine with whatever runs on the
        // desktop: its freed memory must not keep game data around.
        if (LiveWallpaperMode) std::memset(m_pBlock, 0, m_Allocated);
        // Frees m_pBlock and not m_pData, which may have been rounded up past the start of the
        // block.
        MemoryManager_Free(m_pBlock);
    }
    m_pBlock = nullptr;
    m_pData = nullptr;
    m_Size = 0;
    m_BlockSize = 0;
    m_Allocated = 0;
}

// ---- position helpers -------------------------------------------------------------------

void IBuffer::AlignPosition()
{
    if (m_Alignment <= 1) return;
    // The alignment is always a power of two, so rounding up is a mask; a
    // division here would cost more than the rest of a typed write.
    const uint64_t mask = static_cast<uint64_t>(m_Alignment) - 1;
    // Alignment counts from where the position would be had the buffer never wrapped. With size 10
    // and alignment 4 one lap leaves a wrap offset of 2; position 1 is then logical 3, rounds up
    // to 4 and becomes position 2.
    const uint64_t logical = static_cast<uint64_t>(m_Position) + m_WrapOffset;
    const uint64_t aligned = ((logical + mask) & ~mask) - m_WrapOffset;
    m_Position = static_cast<uint32_t>(std::min<uint64_t>(aligned, 0xFFFFFFFFu));
}

void IBuffer::WrapPosition()
{
    // Folds a position at or past the end back into the buffer. Size 10 and position 23 make two
    // laps and position 3; with alignment 4 the wrap offset grows by 2 * 2, which is 0 modulo 4,
    // in line with 23 and 3 having the same remainder.
    if (!Wraps() || m_Position < m_Size) return;
    const uint64_t laps = m_Position / m_Size;
    m_Position -= static_cast<uint32_t>(laps * m_Size);
    const uint64_t a = m_Alignment;
    m_WrapOffset = static_cast<uint32_t>((m_WrapOffset + (laps % a) * (m_Size % a)) % a);
}

void IBuffer::AdvanceWrapping()
{
    if (++m_Position == m_Size) {
        m_Position = 0;
        m_WrapOffset = (m_WrapOffset + m_Size) % m_Alignment;
        m_UsedSize = m_Size;
    }
}

// The used size only rises here, and an end past the buffer counts as completely used. Resize is
// what lowers it.
void IBuffer::NoteUsed(uint64_t end)
{
    const uint64_t used = std::min<uint64_t>(std::max<uint64_t>(m_UsedSize, end), m_Size);
    m_UsedSize = static_cast<uint32_t>(used);
}

bool IBuffer::GrowFor(uint64_t end)
{
    if (end <= m_Size) return true;
    if (end > BUFFER_MAX_SIZE) return false;
    // Starts from 4 when the buffer is empty, because doubling 0 would never reach end. Size 10
    // with end 35 goes 20, then 40.
    uint64_t grown = m_Size != 0 ? m_Size : 4;
    while (grown < end) grown *= 2;
    Resize(static_cast<int>(std::min<uint64_t>(grown, BUFFER_MAX_SIZE)));
    // Resize returns nothing, so a failed allocation shows only in the size not having changed.
    return m_Size >= end;
}

// ---- typed access at the position -------------------------------------------------------

int IBuffer::Write(int dataType, const RValue* value)
{
    // Alignment comes before the checks, so a refused write may still have moved the position up
    // to the next boundary.
    AlignPosition();
    // At or past the end a wrapping buffer folds the position back, a grow buffer goes on to be
    // enlarged below, and the other types are full.
    if (m_Position >= m_Size) {
        if (Wraps()) {
            WrapPosition();
        } else if (m_Type != eBuffer_Grow) {
            return BUFFER_FULL;
        }
    }
    if (!ValidDataType(dataType)) return BUFFER_BAD_TYPE;

    BufferEncodedValue encoded;
    // Encoded before the space check because the length of a text is known only then. Nothing has
    // been stored yet, so a refusal leaves the bytes as they were.
    Buffer_EncodeValue(dataType, value, &encoded);
    const uint64_t end = static_cast<uint64_t>(m_Position) + encoded.size;
    if (end > m_Size) {
        if (m_Type == eBuffer_Grow) {
            if (end > BUFFER_MAX_SIZE) return BUFFER_BAD_TYPE;
            if (!GrowFor(end)) return BUFFER_FULL;
        } else if (!Wraps()) {
            return BUFFER_FULL;
        }
    }
    // A value across the end continues at the start: a u32 at position 8 of a 10-byte buffer fills
    // 8, 9, 0 and 1 and leaves the position at 2.
    if (Wraps() && end > m_Size) {
        for (uint32_t i = 0; i < encoded.size; ++i) {
            m_pData[m_Position] = encoded.data[i];
            AdvanceWrapping();
        }
    } else {
        if (encoded.size != 0) std::memcpy(m_pData + m_Position, encoded.data, encoded.size);
        m_Position += encoded.size;
        // A write that ends exactly at the end wraps at once, so the position of a wrapping buffer
        // rests below its size. The used size has to be set here, as the position noted below is
        // then 0.
        if (Wraps() && m_Position == m_Size) {
            m_Position = 0;
            m_WrapOffset = (m_WrapOffset + m_Size) % m_Alignment;
            m_UsedSize = m_Size;
        }
    }
    NoteUsed(m_Position);
    return BUFFER_OK;
}

// Unlike Write it neither aligns nor wraps, even in a wrapping buffer, and it stores the whole run
// or nothing.
int IBuffer::WriteArray(int dataType, const uint8_t* bytes, int count)
{
    if (dataType != eBuffer_U8) return BUFFER_ONLY_U8;
    if (count <= 0 || bytes == nullptr) return BUFFER_OK;
    const uint64_t end = static_cast<uint64_t>(m_Position) + static_cast<uint32_t>(count);
    if (end > m_Size) {
        if (m_Type != eBuffer_Grow || end > BUFFER_MAX_SIZE) return BUFFER_FULL;
        // Takes the larger of twice the size and the end needed: size 100, position 90 and 50
        // bytes need 140 and get 200. The check after it catches a failed allocation.
        Resize(static_cast<int>(std::max<uint64_t>(std::min<uint64_t>(2ull * m_Size, BUFFER_MAX_SIZE), end)));
        if (end > m_Size) return BUFFER_FULL;
    }
    std::memmove(m_pData + m_Position, bytes, static_cast<uint32_t>(count));
    m_Position = static_cast<uint32_t>(end);
    NoteUsed(end);
    return BUFFER_OK;
}

int IBuffer::Read(int dataType, RValue* out)
{
    // A byte before the last, in a buffer without alignment: what the walk
    // below reads, without its alignment, wrap and decoding steps (a text is
    // scanned a byte at a time this way).
    if (dataType == eBuffer_U8 && m_Alignment <= 1 && static_cast<uint64_t>(m_Position) + 1 < m_Size) {
        out->AssignReal(0.0);
        out->InitInt32(m_pData[m_Position++]);
        return BUFFER_OK;
    }
    out->AssignReal(0.0);
    AlignPosition();
    if (m_Position >= m_Size) {
        if (!Wraps()) {
            // A read past the end leaves -3.0 in out besides the result code; the same holds for a
            // value cut off by the end below.
            out->val = -3.0;
            return BUFFER_BAD_TYPE;
        }
        WrapPosition();
    }
    if (IsTextType(dataType)) {
        const uint32_t length = TextLength(m_pData, m_Position, m_Size);
        AssignText(out, m_pData + m_Position, length);
        // The extra 1 steps over the terminator. A text that ran to the end without one leaves the
        // position one past the size, which ReadValue in Buffer_Values.cpp uses to detect it.
        m_Position = ClampPosition(static_cast<int64_t>(m_Position) + length + 1);
        return BUFFER_OK;
    }
    const int n = Buffer_SizeOfType(dataType);
    if (n == 0) return BUFFER_BAD_TYPE;

    uint8_t bytes[8];
    if (static_cast<uint64_t>(m_Position) + n > m_Size) {
        if (!Wraps()) {
            out->val = -3.0;
            return BUFFER_BAD_TYPE;
        }
        // Gathers a value that straddles the end byte by byte, mirroring how Write spread it.
        for (int i = 0; i < n; ++i) {
            bytes[i] = m_pData[m_Position];
            AdvanceWrapping();
        }
    } else {
        std::memcpy(bytes, m_pData + m_Position, static_cast<size_t>(n));
        m_Position += static_cast<uint32_t>(n);
        if (Wraps() && m_Position == m_Size) {
            m_Position = 0;
            m_WrapOffset = (m_WrapOffset + m_Size) % m_Alignment;
        }
    }
    Buffer_DecodeValue(dataType, bytes, out);
    return BUFFER_OK;
}

int IBuffer::Seek(int base, int offset)
{
    switch (base) {
    case 0:
        // A position past the size is allowed; Write, Read and the byte runs each deal with it
        // when they start.
        m_Position = ClampPosition(offset);
        m_WrapOffset = 0;
        break;
    case 1: {
        const int64_t position = static_cast<int64_t>(m_Position) + offset;
        if (!Wraps()) {
            m_Position = ClampPosition(position);
            break;
        }
        const int64_t size = m_Size;
        const uint64_t a = m_Alignment;
        const uint64_t step = m_Size % a;
        if (position < 0) {
            // Each lap back takes one size's worth out of the wrap offset.
            const uint64_t laps = static_cast<uint64_t>((-position + size - 1) / size);
            m_Position = static_cast<uint32_t>(position + static_cast<int64_t>(laps) * size);
            // Adding a * a keeps the unsigned subtraction from going below zero and does not
            // change the remainder modulo a.
            m_WrapOffset = static_cast<uint32_t>((m_WrapOffset + a * a - (laps % a) * step % a) % a);
        } else {
            // ... and each lap forward adds one.
            const uint64_t laps = static_cast<uint64_t>(position / size);
            m_Position = static_cast<uint32_t>(position % size);
            m_WrapOffset = static_cast<uint32_t>((m_WrapOffset + (laps % a) * step) % a);
        }
        break;
    }
    case 2: {
        // From the end the offset counts backwards: 10 in a buffer of 100 gives position 90. A
        // negative offset counts as 0, one beyond the size lands at the start.
        const uint32_t back = offset > 0 ? static_cast<uint32_t>(offset) : 0;
        m_Position = m_Size - std::min(back, m_Size);
        m_WrapOffset = 0;
        break;
    }
    default:
        break;
    }
    // An unknown base gets here too and just returns the position unchanged.
    return static_cast<int>(std::min<uint32_t>(m_Position, BUFFER_MAX_SIZE));
}

// ---- at an offset ---------------------------------------------------------------------------

void IBuffer::Peek(int offset, int dataType, RValue* out)
{
    // A refused peek returns without touching out, so the caller's earlier value survives; the
    // same goes for an offset too near the end. The buffer's own position and alignment play no
    // part.
    if (offset < 0) return;
    uint32_t at = static_cast<uint32_t>(offset);
    if (Wraps()) {
        at %= m_Size;
    } else if (static_cast<uint64_t>(at) + Buffer_SizeOfType(dataType) > m_Size) {
        return;
    }
    if (IsTextType(dataType)) {
        AssignText(out, m_pData + at, TextLength(m_pData, at, m_Size));
        return;
    }
    const int n = Buffer_SizeOfType(dataType);
    if (n == 0) {
        out->AssignReal(0.0);
        return;
    }
    uint8_t bytes[8];
    for (int i = 0; i < n; ++i) {
        bytes[i] = m_pData[at];
        // Only a wrapping buffer can need bytes after this reset, since the check above made sure
        // the others hold the whole value.
        if (++at == m_Size) at = 0;
    }
    out->FreeCounted();
    Buffer_DecodeValue(dataType, bytes, out);
}

// Does not move the position and does not enlarge the buffer, grow type included: a value that
// does not fit before the end is dropped, unless the buffer wraps.
void IBuffer::Poke(int offset, int dataType, const RValue* value)
{
    if (offset < 0 || !ValidDataType(dataType)) return;
    BufferEncodedValue encoded;
    Buffer_EncodeValue(dataType, value, &encoded);
    uint32_t at = static_cast<uint32_t>(offset);
    if (Wraps()) {
        at %= m_Size;
    } else if (static_cast<uint64_t>(at) + encoded.size > m_Size) {
        return;
    }
    // A wrapped poke that crosses the end is noted as reaching the end, so the buffer then counts
    // as fully used.
    NoteUsed(std::min<uint64_t>(static_cast<uint64_t>(at) + encoded.size, m_Size));
    if (!Wraps()) {
        if (encoded.size != 0) std::memcpy(m_pData + at, encoded.data, encoded.size);
        return;
    }
    for (uint32_t i = 0; i < encoded.size; ++i) {
        m_pData[at] = encoded.data[i];
        if (++at == m_Size) at = 0;
    }
}

// ---- size -------------------------------------------------------------------------------------

void IBuffer::Resize(int newSize)
{
    if (newSize < 0) return;
    const uint32_t size = static_cast<uint32_t>(newSize);
    // Bytes from the aligned start to the end of the block. For a block the buffer does not own it
    // is 0, which forces the move into a block of its own.
    const uint64_t room = m_Owns && m_pBlock != nullptr ? m_Allocated - static_cast<uint64_t>(m_pData - m_pBlock) : 0;
    if (size > m_Size && size <= room) {
        // Growing into the room an earlier growth left: files and grow buffers
        // written a few bytes at a time grow on every write, and a new block
        // each time would copy everything written so far.
        std::memset(m_pData + m_Size, 0, size - m_Size);
    } else {
        // Shrinking, or keeping the size, takes a fresh block with no spare room.
        uint64_t capacity = size;
        if (size > m_Size && m_Size != 0) {
            // Growth reserves twice the old size: going from 100 to 101 makes room for 200 bytes,
            // and later growths up to there stay in place. From an empty buffer the block fits
            // exactly.
            capacity = std::max<uint64_t>(size, std::min<uint64_t>(uint64_t{m_Size} * 2, BUFFER_MAX_SIZE));
        }
        const uint64_t blockSize = capacity + m_Alignment;
        uint8_t* block = AllocBlock(blockSize);
        // Nothing has changed at this point, so a failure leaves the old contents usable; callers
        // detect it by comparing m_Size.
        if (block == nullptr) return;
        uint8_t* data = AlignUp(block, m_Alignment);
        const uint32_t keep = std::min(size, m_Size);
        if (keep != 0) std::memcpy(data, m_pData, keep);
        // A block that was not owned is left to its holder; only the copy made here belongs to the
        // buffer from now on.
        if (m_Owns && m_pBlock != nullptr) {
            if (LiveWallpaperMode) std::memset(m_pBlock, 0, m_Allocated);
            MemoryManager_Free(m_pBlock);
        }
        m_pBlock = block;
        m_BlockSize = static_cast<uint32_t>(blockSize);
        m_Allocated = m_BlockSize;
        m_pData = data;
        m_Owns = true;
    }
    m_Size = size;
    // A position that no longer lies inside goes back to the start and not to the new end.
    if (m_Position >= m_Size) {
        m_Position = 0;
        m_WrapOffset = 0;
    }
    m_UsedSize = std::min(m_UsedSize, m_Size);
    NoteUsed(m_Position);
}

// ---- raw byte runs --------------------------------------------------------------------------------

template <typename Move>
int IBuffer::WalkWrapping(uint64_t wanted, Move move)
{
    // Folds the position first, so that every piece below starts inside the buffer. Each call of
    // move has to copy at the current m_Position, which advances only after it.
    WrapPosition();
    const uint64_t n = std::min<uint64_t>(wanted, BUFFER_MAX_SIZE);
    uint64_t done = 0;
    while (done < n) {
        // Each piece runs to the buffer's end at most: size 10, position 7 and 15 bytes give
        // pieces of 3, 10 and 2 and end at position 2. A run longer than the buffer goes over the
        // same bytes again.
        const uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(n - done, m_Size - m_Position));
        move(done, piece);
        done += piece;
        m_Position += piece;
        if (m_Position == m_Size) {
            m_Position = 0;
            m_WrapOffset = (m_WrapOffset + m_Size) % m_Alignment;
        }
    }
    return static_cast<int>(n);
}

int IBuffer::ReadBytes(void* dest, int elementSize, int count)
{
    // Multiplied in 64 bits, since two ints can exceed 32. The result is a number of bytes, not of
    // elements.
    const int64_t wanted = static_cast<int64_t>(elementSize) * count;
    if (wanted <= 0 || dest == nullptr) return 0;
    auto* out = static_cast<uint8_t*>(dest);
    if (Wraps()) {
        return WalkWrapping(static_cast<uint64_t>(wanted), [&](uint64_t done, uint32_t piece) {
            std::memcpy(out + done, m_pData + m_Position, piece);
        });
    }
    if (m_Position >= m_Size) return 0;
    // A run that passes the end is cut to what is left, so the caller has to look at the count
    // returned.
    const uint32_t n = static_cast<uint32_t>(std::min<int64_t>(wanted, m_Size - m_Position));
    std::memcpy(out, m_pData + m_Position, n);
    m_Position += n;
    return static_cast<int>(n);
}

int IBuffer::WriteBytes(const void* src, int elementSize, int count)
{
    const int64_t wanted = static_cast<int64_t>(elementSize) * count;
    if (wanted <= 0 || src == nullptr) {
        NoteUsed(m_Position);
        return 0;
    }
    const auto* in = static_cast<const uint8_t*>(src);
    if (m_Type == eBuffer_Grow) {
        const uint64_t end = static_cast<uint64_t>(m_Position) + static_cast<uint64_t>(wanted);
        // Asks for exactly the end needed, and Resize adds the spare room. If growth fails or
        // would exceed the maximum, the write is cut short below.
        if (end > m_Size && end <= BUFFER_MAX_SIZE) Resize(static_cast<int>(end));
    }
    if (Wraps()) {
        return WalkWrapping(static_cast<uint64_t>(wanted), [&](uint64_t done, uint32_t piece) {
            std::memmove(m_pData + m_Position, in + done, piece);
            // Noted inside the step because the position is still at the start of the piece here
            // and may be 0 right after it.
            NoteUsed(static_cast<uint64_t>(m_Position) + piece);
        });
    }
    if (m_Position >= m_Size) {
        NoteUsed(m_Position);
        return 0;
    }
    // Stores what fits and returns that count, where WriteArray would store nothing and report the
    // buffer full.
    const uint32_t n = static_cast<uint32_t>(std::min<int64_t>(wanted, m_Size - m_Position));
    std::memmove(m_pData + m_Position, in, n);
    m_Position += n;
    NoteUsed(m_Position);
    return static_cast<int>(n);
}

// ---- texts ------------------------------------------------------------------------------------------

int IBuffer::WriteString(const char* text)
{
    // A null text is not written as an empty one but as a one-character text; WriteValue in
    // Buffer_Values.cpp passes "" itself to avoid that.
    RValue_AssignString(&m_Scratch, text != nullptr ? text : "\x04");
    const int result = Write(eBuffer_String, &m_Scratch);
    // Releases the text and resets the scratch value, so that it does not hold a string between
    // calls.
    m_Scratch.Free();
    m_Scratch.kind = KIND_UNDEFINED;
    m_Scratch.v64 = 0;
    return result;
}

char* IBuffer::ReadString()
{
    char* copy = nullptr;
    if (Read(eBuffer_String, &m_Scratch) == BUFFER_OK && m_Scratch.Kind() == KIND_STRING) {
        const char* text = RValueString::Text(m_Scratch.pStr);
        // The duplicate is needed because the scratch value, and its text with it, is released
        // before the return. Null means that no string could be read.
        copy = String_Duplicate(text != nullptr ? text : "");
    }
    m_Scratch.Free();
    m_Scratch.kind = KIND_UNDEFINED;
    m_Scratch.v64 = 0;
    return copy;
}

// ---- the fast class --------------------------------------------------------------------------------------

int Buffer_Fast::Write(int dataType, const RValue* value)
{
    // The fast class takes single bytes only and skips alignment, wrapping and growth, so its
    // position and size checks are complete as they stand.
    if (dataType != eBuffer_U8) return BUFFER_ONLY_U8;
    if (m_Position >= m_Size) return BUFFER_FULL;
    // Keeps the low eight bits of the number: 300 is stored as 44.
    m_pData[m_Position] = static_cast<uint8_t>(Arg_GetInt32(value, 0));
    ++m_Position;
    if (m_Position > m_UsedSize) m_UsedSize = m_Position;
    return BUFFER_OK;
}

int Buffer_Fast::Read(int dataType, RValue* out)
{
    // Reset first, so every failure leaves 0 in out, where the general Read leaves -3.0 past the
    // end.
    out->AssignReal(0.0);
    if (dataType != eBuffer_U8) return BUFFER_ONLY_U8;
    if (m_Position >= m_Size) return BUFFER_FULL;
    out->val = m_pData[m_Position++];
    return BUFFER_OK;
}

void Buffer_Fast::Peek(int offset, int dataType, RValue* out)
{
    // Unlike the general Peek, a wrong type or an offset outside the buffer gives 0 and does not
    // leave out as it was.
    out->AssignReal(0.0);
    if (dataType == eBuffer_U8 && offset >= 0 && static_cast<uint32_t>(offset) < m_Size) out->val = m_pData[offset];
}

void Buffer_Fast::Poke(int offset, int dataType, const RValue* value)
{
    if (dataType != eBuffer_U8 || offset < 0 || static_cast<uint32_t>(offset) >= m_Size) return;
    // The used size follows the highest byte touched: a poke at offset 9 makes it at least 10,
    // even if the bytes before were not written.
    if (static_cast<uint32_t>(offset) + 1 > m_UsedSize) m_UsedSize = static_cast<uint32_t>(offset) + 1;
    m_pData[offset] = static_cast<uint8_t>(Arg_GetInt32(value, 0));
}
