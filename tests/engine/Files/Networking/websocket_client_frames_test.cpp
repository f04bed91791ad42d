// The client's frame writer and its reader of server frames, on byte fixtures.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Networking/WebSocket_ClientFrames.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A server frame: unmasked unless asked, with the shortest length form
// unless `form` forces 126 or 127.
Bytes ServerFrame(uint8_t first, const std::string& payload, int form = 0, bool masked = false)
{
    // The caller passes the whole first byte: 0x81 is a final text frame, 0x01 is the same frame
    // with the final bit clear, and 0xC1 adds a reserved bit. Nothing is checked here, so a test
    // can build frames that a server must not send.
    Bytes out{first};
    const uint64_t n = payload.size();
    const uint8_t maskBit = masked ? 0x80 : 0;
    // 125 is the largest length the second byte can hold itself, because 126 and 127 announce the
    // longer forms. A 300-byte payload therefore goes to the two-byte form below.
    if (form == 0 && n <= 125) {
        out.push_back(static_cast<uint8_t>(maskBit | n));
    } else if (form != 127 && n <= 0xFFFF) {
        out.push_back(maskBit | 126);
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(n));
    } else {
        out.push_back(maskBit | 127);
        // The length goes out high byte first. 70000 is 0x11170, so the eight bytes are 0, 0, 0,
        // 0, 0, 0x01, 0x11, 0x70.
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(n >> (56 - 8 * i)));
    }
    if (masked) out.insert(out.end(), {0, 0, 0, 0});
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct ClientFrame {
    uint8_t first = 0;
    std::string payload;
    uint32_t key = 0;
    size_t size = 0;  // bytes the frame took
};

// Reads one client frame, checking that it is masked, and unmasks it.
ClientFrame ReadClientFrame(const Bytes& bytes, size_t at = 0)
{
    ClientFrame f;
    const uint8_t* p = bytes.data() + at;
    // Six bytes is the smallest client frame: two header bytes and the four-byte key, with an
    // empty payload.
    EXPECT_GE(bytes.size() - at, 6u);
    f.first = p[0];
    EXPECT_NE(p[1] & 0x80, 0) << "client frames are masked";
    uint64_t n = p[1] & 0x7F;
    size_t h = 2;
    if (n == 126) {
        // The shift binds tighter than the bitwise or, so bytes 0x00 0x7E give 0 | 126 = 126.
        n = static_cast<uint64_t>(p[2]) << 8 | p[3];
        h = 4;
    } else if (n == 127) {
        n = 0;
        for (int i = 0; i < 8; ++i) n = n << 8 | p[2 + i];
        h = 10;
    }
    // The key is copied in host byte order because the tests compare whole keys for equality and
    // nothing else. Unmasking goes through the byte pointer on the next line, so it does not
    // depend on the host's order.
    std::memcpy(&f.key, p + h, 4);
    const uint8_t* key = p + h;
    h += 4;
    EXPECT_LE(h + n, bytes.size() - at);
    // The four key bytes repeat over the payload. Payload byte 5, for example, is combined with
    // key byte 5 & 3 = 1.
    for (uint64_t i = 0; i < n; ++i) f.payload.push_back(static_cast<char>(p[h + i] ^ key[i & 3]));
    f.size = h + static_cast<size_t>(n);
    return f;
}

// Entry i of the text flags belongs to message i. The last step is the one that ended the
// draining, and the replies of all pieces collect in one buffer.
struct Decoded {
    std::vector<std::string> messages;
    std::vector<bool> text;
    WebSocketClientDecoder::Step last = WebSocketClientDecoder::kNeedMore;
    Bytes replies;
};

// Feeds the bytes in pieces of `step` (0: all at once) and drains the decoder
// after each piece.
Decoded Decode(const Bytes& bytes, size_t step = 0, int64_t limit = 1 << 20)
{
    WebSocketClientDecoder decoder(limit);
    Decoded out;
    const size_t piece = step == 0 ? bytes.size() : step;
    // The second condition gives an empty input one pass, so Next is called at least once. The
    // piece length is then 0 when step is 0 and the loop could not advance, which is why the break
    // at the bottom also tests for empty input.
    for (size_t at = 0; at < bytes.size() || at == 0; at += piece) {
        decoder.Feed(bytes.data() + at, std::min(piece, bytes.size() - at));
        // One piece can complete several messages, so Next is called until it reports something
        // else. Each message is copied out before the following call.
        for (;;) {
            out.last = decoder.Next(&out.replies);
            if (out.last != WebSocketClientDecoder::kMessage) break;
            out.messages.emplace_back(reinterpret_cast<const char*>(decoder.Message()), decoder.MessageLength());
            out.text.push_back(decoder.MessageIsText());
        }
        if (out.last != WebSocketClientDecoder::kNeedMore || bytes.empty()) break;
    }
    return out;
}

TEST(WebSocketClientFrames, WriterMasksEveryFrameWithAFreshKeyAndTheShortestLength)
{
    // The sizes sit on both sides of each change of length form. The header column counts the key
    // too: 2 + 4 = 6, 2 + 2 + 4 = 8 and 2 + 8 + 4 = 14.
    const struct {
        size_t n;
        uint8_t lengthByte;
        size_t header;
    } cases[] = {{0, 0, 6}, {125, 125, 6}, {126, 126, 8}, {65535, 126, 8}, {65536, 127, 14}, {200000, 127, 14}};
    for (const auto& c : cases) {
        std::string payload(c.n, '\0');
        for (size_t i = 0; i < c.n; ++i) payload[i] = static_cast<char>('a' + i % 26);
        // This one byte moves the frame along by one, so its length byte is out[2] and the reader
        // starts at offset 1.
        Bytes out{0xEE};  // appending keeps what was there
        ASSERT_TRUE(WebSocket_AppendClientFrame(&out, kWsBinary, payload.data(), payload.size()));
        EXPECT_EQ(out.size(), 1 + c.header + c.n) << c.n;
        EXPECT_EQ(out[0], 0xEE);
        EXPECT_EQ(out[2] & 0x7F, c.lengthByte) << c.n;
        const ClientFrame f = ReadClientFrame(out, 1);
        EXPECT_EQ(f.first, 0x82);
        EXPECT_EQ(f.payload, payload) << c.n;
    }
    // Keys do not repeat from frame to frame (a clash of all 32 bits in 64
    // draws from a CSPRNG would point at a fixed or clock-made key).
    std::vector<uint32_t> keys;
    for (int i = 0; i < 64; ++i) {
        Bytes out;
        ASSERT_TRUE(WebSocket_AppendClientFrame(&out, kWsText, "same", 4));
        const ClientFrame f = ReadClientFrame(out);
        EXPECT_EQ(f.first, 0x81);
        EXPECT_EQ(f.payload, "same");
        // Each new key is compared with all earlier ones, 2016 pairs in total, so a chance clash
        // has odds of about one in two million.
        for (uint32_t k : keys) EXPECT_NE(k, f.key);
        keys.push_back(f.key);
    }
}

// A head and the bytes after it make one payload, whatever the head's
// length does to where the masking key stands when the bytes begin.
TEST(WebSocketClientFrames, HeadAndBytesAreMaskedAsOnePayload)
{
    const std::string tail(200, 'q');
    // The key position at the seam is the head length modulo 4: lengths 0, 4 and 12 start the tail
    // at key byte 0, lengths 1, 5 and 13 at byte 1, and length 3 at byte 3.
    for (size_t headBytes : {0u, 1u, 3u, 4u, 5u, 12u, 13u}) {
        std::string head;
        for (size_t i = 0; i < headBytes; ++i) head += static_cast<char>('A' + i);
        // The longest pairs also leave the short length form: 13 + 200 = 213 bytes need the
        // two-byte length, so the header size changes with the sum and not with either part.
        for (size_t n : {size_t{0}, size_t{7}, size_t{16}, size_t{33}, tail.size()}) {
            Bytes out(WebSocket_ClientFrameSize(headBytes + n));
            ASSERT_TRUE(WebSocket_WriteClientFrame(out.data(), kWsBinary, head.data(), headBytes, tail.data(), n));
            const ClientFrame f = ReadClientFrame(out);
            EXPECT_EQ(f.payload, head + tail.substr(0, n)) << headBytes << " + " << n;
        }
    }
}

TEST(WebSocketClientFrames, ReaderHandsOutWholeMessagesHoweverTheBytesArrive)
{
    const std::string big(70000, 'z');
    const std::string mid(300, 'm');
    // In the fragmented runs 0x01 or 0x02 opens a message, 0x00 continues it and 0x80 ends it, so
    // "He", "ll" and "o" come out as one "Hello". The control frames 0x89 and 0x8A may stand
    // between the pieces without ending the message.
    const Bytes stream = Join({
        ServerFrame(0x81, "hi"),
        ServerFrame(0x82, std::string("\0\1\2", 3)),
        ServerFrame(0x82, mid),
        ServerFrame(0x82, big),
        ServerFrame(0x81, "long form", 127),   // a longer length form than needed is still read
        ServerFrame(0x81, ""),
        // fragmented text with a ping and a pong between its pieces
        ServerFrame(0x01, "He"), ServerFrame(0x89, "are you there"), ServerFrame(0x00, "ll"),
        ServerFrame(0x8A, "x"), ServerFrame(0x80, "o"),
        ServerFrame(0x02, "bin"), ServerFrame(0x80, "ary"),
    });
    const std::vector<std::string> expected = {"hi", std::string("\0\1\2", 3), mid, big, "long form", "", "Hello",
                                               "binary"};
    // A fragmented message takes its type from its opening frame, since the continuation frames
    // carry opcode 0. "Hello" is therefore text and "binary" is not.
    const std::vector<bool> text = {true, false, false, false, true, true, true, false};
    // Step 1 cuts every header and payload apart, while 4096 puts many small frames in one piece
    // and spreads the 70000-byte frame over many.
    for (size_t step : {size_t{0}, size_t{1}, size_t{7}, size_t{4096}}) {
        const Decoded d = Decode(stream, step);
        EXPECT_EQ(d.last, WebSocketClientDecoder::kNeedMore) << step;
        EXPECT_EQ(d.messages, expected) << step;
        EXPECT_EQ(d.text, text) << step;
        // The ping was answered with a masked pong carrying its payload.
        const ClientFrame pong = ReadClientFrame(d.replies);
        EXPECT_EQ(pong.first, 0x8A);
        EXPECT_EQ(pong.payload, "are you there");
        // One frame fills the whole reply buffer, so the server's pong drew no answer and the ping
        // was answered once.
        EXPECT_EQ(pong.size, d.replies.size());
    }
}

TEST(WebSocketClientFrames, ReaderEchoesTheServersCloseAndStaysClosed)
{
    // 0x03E8 is 1000 and 0x0FA0 is 4000. The echo carries the code without the reason text, and a
    // close without a code is reported as 1005 but echoed empty. "bye now" is a separate literal
    // because its b is a hex digit and would otherwise join the \xE8 escape.
    const struct {
        std::string payload;
        int32_t code;
        std::string echo;
    } cases[] = {
        {std::string("\x03\xE8") + "bye now", 1000, std::string("\x03\xE8")},
        {std::string("\x0F\xA0"), 4000, std::string("\x0F\xA0")},
        {"", 1005, ""},
    };
    for (const auto& c : cases) {
        WebSocketClientDecoder decoder(1024);
        const Bytes bytes = Join({ServerFrame(0x88, c.payload), ServerFrame(0x81, "after the close")});
        decoder.Feed(bytes.data(), bytes.size());
        Bytes replies;
        EXPECT_EQ(decoder.Next(&replies), WebSocketClientDecoder::kClosed);
        EXPECT_EQ(decoder.CloseCode(), c.code);
        const ClientFrame echo = ReadClientFrame(replies);
        EXPECT_EQ(echo.first, 0x88);
        EXPECT_EQ(echo.payload, c.echo);
        // Nothing after the close is handed out, and nothing more is sent.
        replies.clear();
        EXPECT_EQ(decoder.Next(&replies), WebSocketClientDecoder::kClosed);
        EXPECT_TRUE(replies.empty());
    }
}

TEST(WebSocketClientFrames, ReaderRefusesWhatAServerMustNotSend)
{
    Bytes topBit = {0x82, 127, 0x80, 0, 0, 0, 0, 0, 0, 5};
    // Each row names its own fault text, so a frame refused for a different reason still fails the
    // test. In the last row neither fragment exceeds the limit of 10, but 6 + 5 = 11 does.
    const struct {
        const char* name;
        Bytes bytes;
        int64_t limit;
        const char* fault;
    } cases[] = {
        {"masked", ServerFrame(0x81, "hi", 0, true), 1024, "masked server frame"},
        {"rsv1", ServerFrame(0xC1, "hi"), 1024, "reserved bits set"},
        {"rsv2", ServerFrame(0xA1, "hi"), 1024, "reserved bits set"},
        {"rsv3", ServerFrame(0x91, "hi"), 1024, "reserved bits set"},
        {"top bit", topBit, 1024, "length with its top bit set"},
        {"opcode 3", ServerFrame(0x83, "hi"), 1024, "unknown opcode"},
        {"opcode 11", ServerFrame(0x8B, "hi"), 1024, "unknown opcode"},
        {"long ping", ServerFrame(0x89, std::string(126, 'p')), 1024, "control frame over 125 bytes"},
        {"fragmented ping", ServerFrame(0x09, "p"), 1024, "fragmented control frame"},
        {"lone continuation", ServerFrame(0x80, "x"), 1024, "continuation without a message"},
        {"text inside fragments", Join({ServerFrame(0x01, "a"), ServerFrame(0x81, "b")}), 1024,
         "new message inside a fragmented one"},
        {"one-byte close", ServerFrame(0x88, "x"), 1024, "close frame of one byte"},
        {"over the limit", ServerFrame(0x82, std::string(11, 'x')), 10, "message over the size limit"},
        {"fragments over the limit",
         Join({ServerFrame(0x02, std::string(6, 'x')), ServerFrame(0x80, std::string(5, 'x'))}), 10,
         "message over the size limit"},
    };
    for (const auto& c : cases) {
        WebSocketClientDecoder decoder(c.limit);
        decoder.Feed(c.bytes.data(), c.bytes.size());
        Bytes replies;
        // The rows with two frames also break on the first call, because an opening fragment alone
        // is no message and the decoder reads on into the second frame.
        EXPECT_EQ(decoder.Next(&replies), WebSocketClientDecoder::kBroken) << c.name;
        EXPECT_STREQ(decoder.Fault(), c.fault) << c.name;
        EXPECT_EQ(decoder.Next(&replies), WebSocketClientDecoder::kBroken) << c.name << ": final";
        // The decoder reports the fault but writes no close frame for it. Sending one is left to
        // the code that owns the connection.
        EXPECT_TRUE(replies.empty()) << c.name;
    }
}

TEST(WebSocketClientFrames, ReaderRefusesAnOversizedMessageFromItsHeaderAlone)
{
    // Only the header of a 2 GiB frame has arrived: the reader must not wait
    // (and buffer) for its payload.
    const Bytes header = {0x82, 127, 0, 0, 0, 0, 0x80, 0, 0, 0};
    // The announced length is 0x80000000, which is 32 times this limit of 64 MiB.
    WebSocketClientDecoder decoder(67108864);
    decoder.Feed(header.data(), header.size());
    Bytes replies;
    EXPECT_EQ(decoder.Next(&replies), WebSocketClientDecoder::kBroken);
    // A message of exactly the limit passes.
    const Decoded atLimit = Decode(ServerFrame(0x82, std::string(10, 'x')), 3, 10);
    ASSERT_EQ(atLimit.messages.size(), 1u);
    EXPECT_EQ(atLimit.messages[0].size(), 10u);
}

}  // namespace
