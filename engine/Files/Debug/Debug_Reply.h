#pragma once
// Building the link's replies: little-endian numbers and texts appended at
// the position of a grow buffer with alignment 1, the envelope around them,
// and the checked reading of a request.

#include <cstdint>

class IBuffer;
class DbgSocket;

constexpr uint32_t Debug_PacketMagic = 0xBE11C0DE;
constexpr int32_t Debug_RequestHeaderSize = 16;
constexpr int32_t Debug_ReplyHeaderSize = 12;
// The first size of a reply buffer.
constexpr int32_t Debug_ReplyStartSize = 131072;

void DebugReply_Bytes(IBuffer* reply, const void* bytes, int32_t count);
void DebugReply_U8(IBuffer* reply, uint8_t v);
void DebugReply_U16(IBuffer* reply, uint16_t v);
void DebugReply_U32(IBuffer* reply, uint32_t v);
void DebugReply_S32(IBuffer* reply, int32_t v);
void DebugReply_U64(IBuffer* reply, uint64_t v);
void DebugReply_F32(IBuffer* reply, float v);
void DebugReply_F64(IBuffer* reply, double v);
// u32 byte count with the NUL, the bytes, the NUL; "<null>" for null.
void DebugReply_Text(IBuffer* reply, const char* text);

// The reply header: magic, size 0 (patched by DebugReply_Send), command.
void DebugReply_Begin(IBuffer* reply, uint32_t command);
// Patches the size word with the position and sends the bytes from the
// start; the count sent.
int32_t DebugReply_Send(IBuffer* reply, DbgSocket* channel);

// A request's payload read with every count checked against what remains.
// A read past the end marks the request short and gives 0; callers test
// Short() before they act on what they read.
class DebugRequest {
public:
    DebugRequest(const uint8_t* bytes, int32_t length) : bytes_(bytes), length_(length < 0 ? 0 : length) {}

    uint8_t U8();
    uint32_t U32();
    int32_t S32() { return static_cast<int32_t>(U32()); }
    uint64_t U64();
    double F64();
    // count bytes at the position (null when they are not all there).
    const uint8_t* Take(uint32_t count);
    // True when count more bytes are there (count in 64 bits: no wrap).
    bool Has(uint64_t count) const { return static_cast<uint64_t>(length_ - at_) >= count; }
    int32_t Remaining() const { return length_ - at_; }
    int32_t Position() const { return at_; }
    void Seek(int32_t at) { at_ = at < 0 ? 0 : (at > length_ ? length_ : at); }
    bool Short() const { return short_; }
    void MarkShort() { short_ = true; }

private:
    const uint8_t* bytes_;
    int32_t length_;
    int32_t at_ = 0;
    bool short_ = false;
};
