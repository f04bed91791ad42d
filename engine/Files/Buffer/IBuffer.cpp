#include "engine/Files/Buffer/IBuffer.h"

#include <cmath>
#include <cstring>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr uint32_t kMaxBufferSize = 0x7FFFFFFFu;

// The value conversions of written data. Numbers are truncated toward zero
// and wrapped to 64 bits; NaN gives 0; non-numeric kinds give 0.
uint64_t WrapToUInt64(double d)
{
    if (std::isnan(d) || std::isinf(d)) return 0;
    double t = std::trunc(d);
    if (t >= -9223372036854775808.0 && t < 9223372036854775808.0) {
        return static_cast<uint64_t>(static_cast<int64_t>(t));
    }
    constexpr double kTwo64 = 18446744073709551616.0;
    double m = std::fmod(t, kTwo64);
    if (m < 0) m += kTwo64;
    if (m >= kTwo64) return 0;
    return m >= 9223372036854775808.0 ? static_cast<uint64_t>(m - 9223372036854775808.0) + (1ull << 63)
                                       : static_cast<uint64_t>(m);
}

uint64_t ValueBits64(const RValue* v)
{
    switch (v->Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return WrapToUInt64(v->val);
    case KIND_INT32:
        return static_cast<uint64_t>(static_cast<int64_t>(v->v32));
    case KIND_INT64:
    case KIND_PTR:
    case KIND_REF:
        return static_cast<uint64_t>(v->v64);
    default:
        return 0;
    }
}

double ValueReal(const RValue* v)
{
    switch (v->Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return v->val;
    case KIND_INT32:
        return v->v32;
    case KIND_INT64:
        return static_cast<double>(v->v64);
    default:
        return 0.0;
    }
}

void StoreLE(uint8_t* out, uint64_t bits, int n)
{
    for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

uint64_t LoadLE(const uint8_t* in, int n)
{
    uint64_t bits = 0;
    for (int i = 0; i < n; ++i) bits |= static_cast<uint64_t>(in[i]) << (8 * i);
    return bits;
}

bool IsHandledType(int dataType)
{
    return dataType == eBuffer_U32 || dataType == eBuffer_S32 || dataType == eBuffer_F64 ||
           dataType == eBuffer_String || dataType == eBuffer_U64;
}

uint8_t* AlignUp(uint8_t* p, uint32_t alignment)
{
    const uintptr_t a = alignment;
    return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + a - 1) & ~(a - 1));
}

} // namespace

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
    default:
        return 0;
    }
}

uint32_t Buffer_AlignmentFor(int requested)
{
    uint32_t a = static_cast<uint32_t>(requested) & 511u;
    if (a == 0) return 1;
    uint32_t p = 1;
    while (p < a) p <<= 1;
    return p;
}

IBuffer::IBuffer() = default;

IBuffer::IBuffer(int size, int type, int alignment)
{
    m_Type = static_cast<uint32_t>(type);
    m_Alignment = Buffer_AlignmentFor(alignment);
    const uint32_t usable = size > 0 ? static_cast<uint32_t>(size) : 0;
    const uint64_t blockSize = static_cast<uint64_t>(usable) + m_Alignment;
    m_pBlock = static_cast<uint8_t*>(MemoryManager_Alloc(blockSize, __FILE__, __LINE__, true));
    if (m_pBlock == nullptr) return;
    m_BlockSize = static_cast<uint32_t>(blockSize);
    m_pData = AlignUp(m_pBlock, m_Alignment);
    m_Size = usable;
}

IBuffer::IBuffer(void* data, int size, int type, int alignment, bool owns)
{
    m_Type = static_cast<uint32_t>(type);
    m_Alignment = Buffer_AlignmentFor(alignment);
    m_pBlock = static_cast<uint8_t*>(data);
    m_pData = m_pBlock;
    m_Size = data != nullptr && size > 0 ? static_cast<uint32_t>(size) : 0;
    m_BlockSize = m_Size + m_Alignment;
    m_Owns = owns;
}

IBuffer::~IBuffer()
{
    m_Scratch.Free();
    if (m_Owns) MemoryManager_Free(m_pBlock);
    m_pBlock = nullptr;
    m_pData = nullptr;
    m_Size = 0;
    m_BlockSize = 0;
}

void IBuffer::AlignPosition()
{
    if (m_Alignment <= 1) return;
    const uint64_t a = m_Alignment;
    const uint64_t logical = static_cast<uint64_t>(m_Position) + m_WrapOffset;
    uint64_t aligned = (logical + a - 1) / a * a - m_WrapOffset;
    if (aligned > 0xFFFFFFFFu) aligned = 0xFFFFFFFFu;
    m_Position = static_cast<uint32_t>(aligned);
}

void IBuffer::NoteUsed(uint64_t end)
{
    uint64_t used = end > m_UsedSize ? end : m_UsedSize;
    if (used > m_Size) used = m_Size;
    m_UsedSize = static_cast<uint32_t>(used);
}

int IBuffer::Reserve(uint64_t n)
{
    const uint64_t need = static_cast<uint64_t>(m_Position) + n;
    if (need <= m_Size) return BUFFER_OK;
    if (m_Type != eBuffer_Grow) return BUFFER_FULL;
    if (need > kMaxBufferSize) return BUFFER_BAD_TYPE;
    uint64_t grown = m_Size != 0 ? m_Size : 4;
    while (grown < need) grown *= 2;
    if (grown > kMaxBufferSize) grown = kMaxBufferSize;
    Resize(static_cast<int>(grown));
    return m_Size >= need ? BUFFER_OK : BUFFER_FULL;
}

int IBuffer::WriteRaw(const void* bytes, uint32_t n)
{
    const int room = Reserve(n);
    if (room != BUFFER_OK) return room;
    if (n != 0) std::memcpy(m_pData + m_Position, bytes, n);
    m_Position += n;
    NoteUsed(m_Position);
    return BUFFER_OK;
}

int IBuffer::Write(int dataType, const RValue* value)
{
    AlignPosition();
    if (m_Position >= m_Size && m_Type != eBuffer_Grow) return BUFFER_FULL;
    if (!IsHandledType(dataType)) return BUFFER_BAD_TYPE;

    if (dataType == eBuffer_String) {
        const char* text = value->Kind() == KIND_STRING ? RValueString::Text(value->pStr) : nullptr;
        if (text == nullptr) text = "";
        return WriteRaw(text, static_cast<uint32_t>(std::strlen(text) + 1));
    }

    uint8_t bytes[8];
    const int n = Buffer_SizeOfType(dataType);
    uint64_t bits;
    if (dataType == eBuffer_F64) {
        const double d = ValueReal(value);
        std::memcpy(&bits, &d, sizeof bits);
    } else {
        bits = ValueBits64(value);
    }
    StoreLE(bytes, bits, n);
    return WriteRaw(bytes, static_cast<uint32_t>(n));
}

int IBuffer::Read(int dataType, RValue* out)
{
    out->AssignReal(0.0);
    AlignPosition();
    if (m_Position >= m_Size) {
        out->val = -3.0;
        return BUFFER_BAD_TYPE;
    }
    if (!IsHandledType(dataType)) return BUFFER_BAD_TYPE;

    const uint8_t* at = m_pData + m_Position;
    const uint32_t left = m_Size - m_Position;

    if (dataType == eBuffer_String) {
        const auto* nul = static_cast<const uint8_t*>(std::memchr(at, 0, left));
        const uint32_t length = nul != nullptr ? static_cast<uint32_t>(nul - at) : left;
        if (nul != nullptr) {
            RValue_AssignString(out, reinterpret_cast<const char*>(at));
        } else {
            // The text runs to the end of the buffer without a terminator.
            auto* copy = static_cast<char*>(MemoryManager_Alloc(static_cast<uint64_t>(length) + 1, __FILE__, __LINE__, false));
            if (copy != nullptr) {
                std::memcpy(copy, at, length);
                copy[length] = '\0';
            }
            RValue_AssignString(out, copy);
            MemoryManager_Free(copy);
        }
        m_Position += length + 1;
        return BUFFER_OK;
    }

    const int n = Buffer_SizeOfType(dataType);
    if (static_cast<uint32_t>(n) > left) {
        out->val = -3.0;
        return BUFFER_BAD_TYPE;
    }
    const uint64_t bits = LoadLE(at, n);
    m_Position += static_cast<uint32_t>(n);
    switch (dataType) {
    case eBuffer_U32:
        out->InitInt64(static_cast<int64_t>(bits));
        break;
    case eBuffer_S32:
        out->InitInt32(static_cast<int32_t>(static_cast<uint32_t>(bits)));
        break;
    case eBuffer_F64: {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        out->InitReal(d);
        break;
    }
    case eBuffer_U64:
        out->InitInt64(static_cast<int64_t>(bits));
        break;
    default:
        break;
    }
    return BUFFER_OK;
}

int IBuffer::Seek(int base, int offset)
{
    switch (base) {
    case 0:
        m_Position = offset > 0 ? static_cast<uint32_t>(offset) : 0;
        m_WrapOffset = 0;
        break;
    case 1: {
        int64_t position = static_cast<int64_t>(m_Position) + offset;
        if (position < 0) position = 0;
        if (position > 0xFFFFFFFFll) position = 0xFFFFFFFFll;
        m_Position = static_cast<uint32_t>(position);
        break;
    }
    case 2: {
        const uint32_t back = offset > 0 ? static_cast<uint32_t>(offset) : 0;
        m_Position = m_Size - (back < m_Size ? back : m_Size);
        m_WrapOffset = 0;
        break;
    }
    default:
        break;
    }
    return static_cast<int>(m_Position > kMaxBufferSize ? kMaxBufferSize : m_Position);
}

void IBuffer::Resize(int newSize)
{
    if (newSize < 0) return;
    const uint32_t size = static_cast<uint32_t>(newSize);
    const uint64_t blockSize = static_cast<uint64_t>(size) + m_Alignment;
    auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(blockSize, __FILE__, __LINE__, true));
    if (block == nullptr) return;
    uint8_t* data = AlignUp(block, m_Alignment);
    const uint32_t keep = size < m_Size ? size : m_Size;
    if (keep != 0) std::memcpy(data, m_pData, keep);
    if (m_Owns) MemoryManager_Free(m_pBlock);
    m_pBlock = block;
    m_BlockSize = static_cast<uint32_t>(blockSize);
    m_pData = data;
    m_Size = size;
    m_Owns = true;
    if (m_Position >= m_Size) {
        m_Position = 0;
        m_WrapOffset = 0;
    }
    NoteUsed(m_Position);
}

int IBuffer::WriteString(const char* text)
{
    AlignPosition();
    if (m_Position >= m_Size && m_Type != eBuffer_Grow) return BUFFER_FULL;
    if (text == nullptr) text = "\x04";
    return WriteRaw(text, static_cast<uint32_t>(std::strlen(text) + 1));
}

char* IBuffer::ReadString()
{
    char* copy = nullptr;
    if (Read(eBuffer_String, &m_Scratch) == BUFFER_OK && m_Scratch.Kind() == KIND_STRING) {
        const char* text = RValueString::Text(m_Scratch.pStr);
        copy = String_Duplicate(text != nullptr ? text : "");
    }
    m_Scratch.Free();
    m_Scratch.kind = KIND_UNDEFINED;
    m_Scratch.v64 = 0;
    return copy;
}
