// The splitter, the WebSocket frame reader and writer, and the address and
// error texts, on records without a socket.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Networking/Network_Protocol.h"
#include "engine/Files/Networking/zqServer.h"
#include "engine/Files/Networking/zqSocket.h"
#include "host/net/Socket.h"
#include "tests/support/ConsoleCapture.h"

namespace {

// Builds a 12-byte header of three 32-bit words (magic, tag, length) in front of the payload. A
// negative n means the true payload size; any other n is written as given, to forge a length. It
// is 64 bits wide so that 0xFFFFFFF0u arrives as a positive number and is not mistaken for the
// default.
std::string Packet(const std::string& payload, uint32_t magic = kPacketMagic, uint32_t tag = 12, int64_t n = -1)
{
    std::string out(12, '\0');
    const uint32_t words[3] = {magic, tag, static_cast<uint32_t>(n < 0 ? payload.size() : n)};
    std::memcpy(out.data(), words, 12);
    return out + payload;
}

// Feeds each chunk as one read and collects the pieces the splitter yields.
std::vector<std::string> Split(zqSocket& s, const std::vector<std::string>& chunks)
{
    std::vector<std::string> pieces;
    for (const std::string& chunk : chunks) {
        const uint8_t* cursor = reinterpret_cast<const uint8_t*>(chunk.data());
        const uint8_t* end = cursor + chunk.size();
        const uint8_t* piece;
        int32_t length;
        int guard = 0;
        // The splitter moves the cursor itself and keeps an unfinished packet inside the socket,
        // so the next chunk continues where this one stopped. Each piece is copied before the next
        // call, as it may point into memory that is reused.
        while (s.UnpackQVS(&cursor, &end, &piece, &length)) {
            pieces.emplace_back(reinterpret_cast<const char*>(piece), static_cast<size_t>(length));
            // Ends a splitter that keeps yielding without consuming input, which would otherwise
            // hang the test.
            if (++guard > 100) {
                ADD_FAILURE() << "the splitter makes no progress";
                break;
            }
            // A datagram is one message, so one piece per read is taken.
            if (Socket_IsDatagramKind(s.type)) break;
        }
    }
    return pieces;
}

TEST(Splitter, StreamCases)
{
    const std::string a = Packet("hello"), b = Packet("world!");
    struct Case {
        const char* name;
        int32_t limit;
        std::vector<std::string> chunks;
        std::vector<std::string> pieces;
    };
    std::vector<std::string> byteAtATime;
    // Makes one string per byte, so "hello" with its header arrives in 17 reads.
    for (char c : a) byteAtATime.emplace_back(1, c);
    const std::string big = Packet(std::string(20, 'x')), small = Packet("small");
    // An ordinary piece comes without its header, while a debugger packet keeps it and its length
    // word counts it: 12 + 3 = 15 for "cmd". In the malformed case 5 good bytes are joined by
    // 'Q's, so the header is invalid and even the valid packet behind it is dropped. The length
    // 0xFFFFFFF0 reads as -16 when signed.
    const Case cases[] = {
        {"a byte at a time", kScriptSocketLimit, byteAtATime, {"hello"}},
        {"two in one read", kScriptSocketLimit, {a + b}, {"hello", "world!"}},
        {"empty payload", kScriptSocketLimit, {Packet("")}, {""}},
        {"over the limit, then a small one", 10, {big + small}, {"small"}},
        // 15 of the big packet's 32 bytes, then its other 17 and a small one.
        {"over the limit, cut", 10, {big.substr(0, 15), big.substr(15) + small}, {"small"}},
        {"malformed data is dropped whole", kScriptSocketLimit, {a.substr(0, 5), std::string(12, 'Q') + a}, {}},
        {"a debugger packet whole", kScriptSocketLimit, {Packet("cmd", kDebugPacketMagic, 44, 15)},
         {Packet("cmd", kDebugPacketMagic, 44, 15)}},
        // A debugger total below its own header would not move the cursor.
        {"a debugger total below 12", kScriptSocketLimit, {Packet("", kDebugPacketMagic, 44, 0) + a}, {}},
        {"a negative length", kScriptSocketLimit, {Packet("", kPacketMagic, 12, 0xFFFFFFF0u) + a}, {}},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        zqSocket s(0, c.limit);
        EXPECT_EQ(Split(s, c.chunks), c.pieces) << c.name;
        // A limit of 10 marks the two cases with the 20-byte payload. The warning must name the
        // full size even when the packet came in two reads.
        if (c.limit == 10) {
            EXPECT_TRUE(ConsoleCapture::Contains("WARNING: Discarding 20 byte message on socket 0")) << c.name;
        }
    }
}

TEST(Splitter, LimitNearTheTopOfTheRange)
{
    // 12 + n must not wrap for a limit of 2^31 - 1.
    zqSocket s(0, kLinkLimit);
    // 0x7FFFFFF8 is 2147483640; adding the 12 header bytes gives 2147483652, past the largest
    // signed 32-bit value, 2147483647. A wrapped sum would be negative and look like a complete
    // packet.
    const std::string head = Packet("", kPacketMagic, 12, 0x7FFFFFF8);
    EXPECT_TRUE(Split(s, {head + "abc"}).empty());
    // The 12 header bytes and "abc" are kept, waiting for the rest.
    EXPECT_EQ(s.leftover.used, 15);
}

TEST(Splitter, Datagrams)
{
    zqSocket s(1, kScriptSocketLimit);
    // Shorter than a header, so it is handed over as it came.
    EXPECT_EQ(Split(s, {"raw!!"}), std::vector<std::string>{"raw!!"});
    // A valid header is stripped, so framed and raw datagrams can share a socket.
    EXPECT_EQ(Split(s, {Packet("framed")}), std::vector<std::string>{"framed"});
    // A header announcing more than the datagram holds: the whole datagram.
    const std::string lying = Packet("abc", kPacketMagic, 12, 50);
    EXPECT_EQ(Split(s, {lying}), std::vector<std::string>{lying});
}

TEST(Splitter, RawStreamsAndLoginAnswers)
{
    zqSocket raw(0, kScriptSocketLimit);
    raw.raw = true;
    EXPECT_EQ(Split(raw, {"any bytes"}), std::vector<std::string>{"any bytes"});

    // Declared before login, so the server outlives the socket that points to it.
    zqServer server(false);
    zqSocket login(0, kServerLimit);
    login.owningServer = &server;
    login.connectionState = kConnAwaitAnswer;
    // In this state the splitter waits for 16 bytes without a packet header: 10 from the first
    // read and 6 from the second. The "tail" behind them is not part of the answer.
    EXPECT_EQ(Split(login, {std::string(10, 'a'), std::string(6, 'b') + "tail"}),
              std::vector<std::string>{std::string(10, 'a') + std::string(6, 'b')});
}

// A masked client frame.
std::string Frame(int opcode, const std::string& payload, bool fin = true)
{
    std::string out;
    // The top bit marks the final frame of a message, the low bits hold the opcode: 1 for text, 2
    // for binary, 0 for a continuation.
    out += static_cast<char>((fin ? 0x80 : 0) | opcode);
    const uint8_t key[4] = {1, 2, 3, 4};
    if (payload.size() <= 125) {
        // The top bit of the second byte says the payload is masked, as frames from a client must
        // be.
        out += static_cast<char>(0x80 | payload.size());
    } else {
        // 126 announces a 16-bit length, high byte first: 300 becomes 0x01, 0x2C. Payloads above
        // 65535 bytes would need the 64-bit form, which this helper does not build.
        out += static_cast<char>(0x80 | 126);
        out += static_cast<char>(payload.size() >> 8);
        out += static_cast<char>(payload.size() & 0xFF);
    }
    out.append(reinterpret_cast<const char*>(key), 4);
    // XOR with the repeating four-byte key; the reader applies the same step again to get the text
    // back.
    for (size_t i = 0; i < payload.size(); ++i) out += static_cast<char>(payload[i] ^ key[i % 4]);
    return out;
}

std::vector<std::string> Frames(zqSocket& s, const std::string& bytes)
{
    std::vector<std::string> out;
    // The bytes live only for this call, so the socket must store whatever it needs from a frame
    // that is cut short.
    std::string copy = bytes;
    const uint8_t* cursor = reinterpret_cast<const uint8_t*>(copy.data());
    const uint8_t* end = cursor + copy.size();
    const uint8_t* message;
    int32_t length;
    bool text;
    while (s.UnpackWebSocketFrames(&cursor, &end, &message, &length, &text))
        out.emplace_back(reinterpret_cast<const char*>(message), static_cast<size_t>(length));
    return out;
}

TEST(WebSocketFrames, FragmentsAreJoinedAndMessagesKept)
{
    zqSocket s(6, kServerLimit);
    s.connectionState = kConnConnected;
    // The key starts afresh in each frame. The first payload has 3 bytes, not a multiple of 4, so
    // a reader that carried the key position over would garble "defg".
    EXPECT_EQ(Frames(s, Frame(2, "abc", false) + Frame(0, "defg", false) + Frame(0, "hi")),
              std::vector<std::string>{"abcdefghi"});
    // A message cut inside its frame is finished by the next read.
    const std::string whole = Frame(1, std::string(300, 't'));
    EXPECT_TRUE(Frames(s, whole.substr(0, 100)).empty());
    EXPECT_EQ(Frames(s, whole.substr(100)), std::vector<std::string>{std::string(300, 't')});
    EXPECT_TRUE(s.messageIsText);
    EXPECT_FALSE(s.streamBroken);
}

TEST(WebSocketFrames, AReassembledMessageOverTheLimitBreaksTheStream)
{
    zqSocket s(6, 100);
    s.connectionState = kConnConnected;
    // Each fragment of 60 bytes is below the limit of 100; only their sum, 120, exceeds it, so the
    // check must cover the joined message.
    EXPECT_TRUE(Frames(s, Frame(2, std::string(60, 'a'), false) + Frame(0, std::string(60, 'b'))).empty());
    EXPECT_TRUE(s.streamBroken);
}

TEST(WebSocketFrames, EncodeHeaders)
{
    struct Case {
        int32_t length;
        std::vector<uint8_t> header;
    };
    // The lengths sit on both sides of each change of form: up to 125 in one byte, up to 65535 in
    // 16 bits after 126, and beyond that in 64 bits after 127. 0x82 is a final binary frame.
    const Case cases[] = {
        {5, {0x82, 5}},
        {125, {0x82, 125}},
        {126, {0x82, 126, 0x00, 0x7E}},
        {65535, {0x82, 126, 0xFF, 0xFF}},
        {65536, {0x82, 127, 0, 0, 0, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> payload(static_cast<size_t>(c.length), 0x5A);
        int32_t size = 0;
        // Without an output buffer the call returns false but still sets size to the bytes needed,
        // which the second call then uses.
        EXPECT_FALSE(WebSocket_EncodeFrame(nullptr, &size, payload.data(), c.length, false, false));
        EXPECT_EQ(size, static_cast<int32_t>(c.header.size()) + c.length);
        std::vector<uint8_t> out(static_cast<size_t>(size));
        ASSERT_TRUE(WebSocket_EncodeFrame(out.data(), &size, payload.data(), c.length, false, false));
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + static_cast<long>(c.header.size())), c.header)
            << c.length;
        EXPECT_EQ(out.back(), 0x5A);
    }
    uint8_t text[16];
    // On entry size is the room available, 16; on return it is the length written: 2 header bytes,
    // 4 of key and 2 of text make 8.
    int32_t size = sizeof text;
    ASSERT_TRUE(WebSocket_EncodeFrame(text, &size, "hi", 2, true, true));
    EXPECT_EQ(text[0], 0x81);
    EXPECT_EQ(text[1], 0x82);  // masked, length 2
    EXPECT_EQ(size, 8);
    // The key is at 2 to 5 and the payload starts at 6, so XOR with the first key byte gives the
    // first letter back.
    EXPECT_EQ(text[6] ^ text[2], 'h');
}

TEST(WebSocketFrames, AcceptValueOfTheRfcExample)
{
    // The value is the Base64 form of a SHA-1 hash over the client's key followed by the
    // protocol's fixed GUID.
    EXPECT_EQ(WebSocket_AcceptValue("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(AddressText, GoldenForms)
{
    struct Case {
        const char* address;
        uint32_t scope;
        uint16_t port;
        const char* text;
        const char* withPort;
    };
    // A mapped IPv4 address prints in dotted form, a non-zero scope follows a percent sign, and
    // port 0 is left out. An IPv6 address with a port gets brackets, since its own colons would
    // make the port ambiguous.
    const Case cases[] = {
        {"::ffff:10.0.0.1", 0, 0, "10.0.0.1", "10.0.0.1"},
        {"::ffff:127.0.0.1", 0, 8080, "127.0.0.1", "127.0.0.1:8080"},
        {"fe80::1", 7, 0, "fe80::1%7", "fe80::1%7"},
        {"fe80::1", 7, 443, "fe80::1%7", "[fe80::1%7]:443"},
        {"2001:db8::5", 0, 80, "2001:db8::5", "[2001:db8::5]:80"},
    };
    for (const Case& c : cases) {
        hostnet::Address a;
        ASSERT_EQ(inet_pton(AF_INET6, c.address, a.addr), 1);
        a.scope = c.scope;
        // The port is kept in network byte order, so it is converted here.
        a.port = htons(c.port);
        char text[64];
        ASSERT_TRUE(hostnet::AddressToText(a, text, sizeof text));
        EXPECT_STREQ(text, c.text);
        ASSERT_TRUE(hostnet::AddressToTextWithPort(a, text, sizeof text));
        EXPECT_STREQ(text, c.withPort);
    }
    hostnet::Address other;
    other.family = 2;
    char text[8];
    EXPECT_FALSE(hostnet::AddressToText(other, text, sizeof text));
    // The buffer was not initialized, so the failing call itself must have written the terminator.
    EXPECT_STREQ(text, "");
}

TEST(AddressText, ResolvePrefersIPv4AndNamesLoopback)
{
    hostnet::Address a;
    ASSERT_TRUE(Network_Resolve("localhost", &a));
    char text[64];
    ASSERT_TRUE(Network_AddressToText(a, text, sizeof text));
    EXPECT_STREQ(text, "127.0.0.1");
    EXPECT_FALSE(Network_Resolve("no-such-host.invalid", &a));
    EXPECT_NE(g_network_last_error, 0);
}

TEST(SocketErrors, ErrnoMapsToWinsockCodesAndTexts)
{
    // Both codes mean "not finished yet", so a caller has a single value to test for.
    EXPECT_EQ(hostnet::ErrorFromErrno(EINPROGRESS), hostnet::kWSAEWOULDBLOCK);
    EXPECT_EQ(hostnet::ErrorFromErrno(EAGAIN), hostnet::kWSAEWOULDBLOCK);
    EXPECT_EQ(hostnet::ErrorFromErrno(ECONNREFUSED), hostnet::kWSAECONNREFUSED);
    EXPECT_EQ(hostnet::ErrorFromErrno(ETIMEDOUT), hostnet::kWSAETIMEDOUT);
    ConsoleCapture console;
    const int64_t fd = hostnet::Open(true);
    ASSERT_NE(fd, hostnet::kNoSocket);
    hostnet::Close(fd);
    // The descriptor was just closed, which makes the send fail with a known error for the two
    // checks that follow.
    EXPECT_NE(hostnet::Send(fd, "x", 1, 0), 1);
    EXPECT_EQ(hostnet::LastError(), hostnet::kWSAEBADF);
    Network_LogSocketError();
    EXPECT_TRUE(ConsoleCapture::Contains("Error (WSAEBADF): bad file number\n"));
}

TEST(SocketSetTest, HoldsAtMost1024Records)
{
    // The set stores plain pointers. Holding each record in a unique_ptr keeps its address fixed
    // while the vector grows.
    std::vector<std::unique_ptr<zqSocket>> records;
    SocketSet set;
    for (int i = 0; i < 1024; ++i) {
        records.push_back(std::make_unique<zqSocket>(0, kServerLimit));
        records.back()->osSocket = 100000 + i;  // never polled
        ASSERT_TRUE(set.Add(records.back().get(), true, false, false));
    }
    zqSocket extra(0, kServerLimit);
    EXPECT_FALSE(set.Add(&extra, true, false, false));
    EXPECT_TRUE(set.Remove(records[3].get()));
    EXPECT_FALSE(set.Remove(records[3].get()));
    // Removal fills slot 3 with the record from slot 1023, so order is not kept and an index is
    // not valid across a Remove.
    EXPECT_EQ(set.Item(3), records.back().get());  // the last moved into the hole
    // An index past the end gives false instead of reading outside the set.
    EXPECT_FALSE(set.IsSet(5000, SocketSet::kRead));
    // Takes the made-up descriptor numbers out before the records are destroyed, so that no
    // destructor can close them as if they were real.
    for (auto& r : records) r->osSocket = hostnet::kNoSocket;
    extra.osSocket = hostnet::kNoSocket;
}

}  // namespace
