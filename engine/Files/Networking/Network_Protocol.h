#pragma once
// The wire constants of the engine's framed protocol. Peers written in other
// languages (the tests' python peers among them) read the values from here.

#include <cstdint>

constexpr uint32_t kPacketMagic = 0xDEADC0DE;      // framed packet: magic, 12, payload length
constexpr uint32_t kPacketHeaderSize = 12;
constexpr uint32_t kDebugPacketMagic = 0xBE11C0DE;  // debugger packet: magic, 44, total length
constexpr uint32_t kDebugPacketTag = 44;

// The handshake: the server greets, the client answers, the server replies.
constexpr char kGreeting[] = "QV:Studio-Connect";  // sent with its NUL: 18 bytes
constexpr int32_t kGreetingSize = 18;
constexpr uint32_t kAnswerWordA = 0xCAFEF00D;
constexpr uint32_t kAnswerWordB = 0x1A57E4B0;
constexpr int32_t kAnswerSize = 16;
constexpr uint32_t kReplyWordA = 0xB0A7D0C5;
constexpr uint32_t kReplyWordB = 0x5EED1E55;
constexpr int32_t kReplySize = 12;
constexpr char kRefusal[] = "QV:BYE";  // sent without its NUL
constexpr int32_t kRefusalSize = 6;

// Message-size limits of the record kinds.
constexpr int32_t kScriptSocketLimit = 67108864;
constexpr int32_t kServerLimit = 4194304;
constexpr int32_t kLinkLimit = 2147483647;

// Little-endian words of the engine's packets.
inline uint32_t Wire_Word(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline void Wire_PutWord(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
