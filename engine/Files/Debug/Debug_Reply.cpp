/*
 * Appends little-endian numbers, counted texts and raw bytes to a debugger reply, and decodes the
 * same number forms from a request. The appending functions all end in Append, which moves the
 * reply's position, and that position is also the packet's size. DebugReply_Begin must therefore
 * come first, and DebugReply_Send last with the position still at the end, because it fills in the
 * size word that Begin left at 0. On the request side every number goes through Take, where the
 * bounds are checked.
 */
#include "engine/Files/Debug/Debug_Reply.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Debug/Debug_Link.h"

namespace {

// Appends raw bytes at the position. A reply is a grow buffer: it grows by
// doubling here, since the buffer's own byte writes grow to the exact end
// and a large reply would be copied again for every number.
void Append(IBuffer* reply, const void* bytes, uint32_t count)
{
    // The sum is taken in 64 bits so that it cannot wrap and look small enough to fit.
    const uint64_t end = static_cast<uint64_t>(reply->m_Position) + count;
    if (reply->m_Type == eBuffer_Grow && reply->m_Alignment == 1 && end <= BUFFER_MAX_SIZE) {
        if (end > reply->m_Size) {
            const uint64_t doubled = static_cast<uint64_t>(reply->m_Size) * 2;
            // At a size of 131072, an end of 131100 grows the buffer to 262144, while an end of
            // 300000 goes straight to 300000.
            const uint64_t size = std::min<uint64_t>(std::max(end, doubled), BUFFER_MAX_SIZE);
            reply->Resize(static_cast<int>(size));
        }
        // The size is tested again because Resize may not have reached it; the write then falls
        // through to the buffer's own WriteBytes.
        if (end <= reply->m_Size) {
            std::memcpy(reply->m_pData + reply->m_Position, bytes, count);
            reply->m_Position = static_cast<uint32_t>(end);
            reply->NoteUsed(end);
            return;
        }
    }
    reply->WriteBytes(bytes, 1, static_cast<int>(count));
}

// Copying through bytes sends a float or double as its bit pattern, with no conversion. The 16-bit
// value 0x0102 goes out as 02 01 on either kind of host.
template <class T>
void PutLittle(IBuffer* reply, T v)
{
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    }
    Append(reply, bytes, sizeof(T));
}

template <class T>
T GetLittle(const uint8_t* p)
{
    T v;
    uint8_t bytes[sizeof(T)];
    // p may have any alignment inside the packet, so the number is copied out instead of read
    // through a cast pointer.
    std::memcpy(bytes, p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    }
    std::memcpy(&v, bytes, sizeof(T));
    return v;
}

} // namespace

void DebugReply_Bytes(IBuffer* reply, const void* bytes, int32_t count)
{
    // A negative count would turn into a huge unsigned one in the cast.
    if (count > 0) Append(reply, bytes, static_cast<uint32_t>(count));
}
void DebugReply_U8(IBuffer* reply, uint8_t v) { PutLittle(reply, v); }
void DebugReply_U16(IBuffer* reply, uint16_t v) { PutLittle(reply, v); }
void DebugReply_U32(IBuffer* reply, uint32_t v) { PutLittle(reply, v); }
void DebugReply_S32(IBuffer* reply, int32_t v) { PutLittle(reply, v); }
void DebugReply_U64(IBuffer* reply, uint64_t v) { PutLittle(reply, v); }
void DebugReply_F32(IBuffer* reply, float v) { PutLittle(reply, v); }
void DebugReply_F64(IBuffer* reply, double v) { PutLittle(reply, v); }

void DebugReply_Text(IBuffer* reply, const char* text)
{
    if (text == nullptr) text = "<null>";
    const size_t length = std::strlen(text) + 1;
    DebugReply_U32(reply, static_cast<uint32_t>(length));
    Append(reply, text, static_cast<uint32_t>(length));
}

void DebugReply_Begin(IBuffer* reply, uint32_t command)
{
    DebugReply_U32(reply, Debug_PacketMagic);
    DebugReply_U32(reply, 0);
    DebugReply_U32(reply, command);
}

int32_t DebugReply_Send(IBuffer* reply, DbgSocket* channel)
{
    const uint32_t size = reply->m_Position;
    // The size word is bytes 4 to 7, so a reply under 8 bytes has no room for it.
    if (size < 8 || size > reply->m_Size) return 0;
    uint8_t word[4];
    for (int i = 0; i < 4; ++i) word[i] = static_cast<uint8_t>(size >> (8 * i));
    // Writing straight into the storage leaves the position at the end. It happens before the
    // channel test, so a reply without a channel still gets its size.
    std::memcpy(reply->m_pData + 4, word, 4);
    if (channel == nullptr) return 0;
    return channel->Send(reply->m_pData, static_cast<int32_t>(size));
}

uint8_t DebugRequest::U8()
{
    const uint8_t* p = Take(1);
    return p != nullptr ? *p : 0;
}

uint32_t DebugRequest::U32()
{
    const uint8_t* p = Take(4);
    return p != nullptr ? GetLittle<uint32_t>(p) : 0;
}

uint64_t DebugRequest::U64()
{
    const uint8_t* p = Take(8);
    return p != nullptr ? GetLittle<uint64_t>(p) : 0;
}

double DebugRequest::F64()
{
    const uint8_t* p = Take(8);
    return p != nullptr ? GetLittle<double>(p) : 0.0;
}

const uint8_t* DebugRequest::Take(uint32_t count)
{
    if (!Has(count)) {
        short_ = true;
        // The position jumps to the end so that later reads fail as well. With 3 bytes left, a U32
        // gives 0 and a U8 after it also gives 0, not a byte from the middle of the broken number.
        at_ = length_;
        return nullptr;
    }
    const uint8_t* p = bytes_ + at_;
    at_ += static_cast<int32_t>(count);
    return p;
}
