// Framed packets, the connection handshake and WebSocket frames: how the
// bytes of a stream or a datagram become whole messages, and back.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Networking/Network_Clock.h"
#include "engine/Files/Networking/Network_Protocol.h"
#include "engine/Files/Networking/WebSocketClient.h"
#include "engine/Files/Networking/WebSocket_ClientFrames.h"
#include "engine/Files/Networking/zqSocket.h"
#include "engine/Files/Run/RunnerOptions.h"

namespace {



// Turns received bytes into whole messages and wraps outgoing ones, for framed packets, WebSocket
// frames and the connection handshake. Both unpack methods are built for repeated calls over one
// received block: they advance the caller's cursor and hand out one piece per true return. A block
// that ends in mid-message leaves its tail in a leftover for the next block to join, while the
// missing part of an oversized message is counted in a skip and dropped as it arrives. Pieces
// point into the received block or a member buffer, so they must be used before the next call.
void WarnOversize(int64_t n, int32_t socketId)
{
    DebugConsole.Output(
        "WARNING: Discarding %d byte message on socket %d - use network_set_config() to increase message size limit\n",
        static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)), socketId);
}

// Joins a kept leftover and new bytes; the cursors then walk the joined copy.
void Combine(SocketBytes* kept, std::vector<uint8_t>* joined, const uint8_t** cursor, const uint8_t** end)
{
    // With nothing kept, the cursors stay on the caller's bytes and no copy is made. Repeat calls
    // over an already joined block end here too, so the copy is not rebuilt under a cursor that
    // points into it.
    if (kept->used <= 0) return;
    const size_t fresh = static_cast<size_t>(*end - *cursor);
    joined->resize(static_cast<size_t>(kept->used) + fresh);
    std::memcpy(joined->data(), kept->data.data(), static_cast<size_t>(kept->used));
    if (fresh != 0) std::memcpy(joined->data() + kept->used, *cursor, fresh);
    // The kept bytes now live in the joined copy; still counted here, they would be put in front
    // of the data again on the next call.
    kept->used = 0;
    *cursor = joined->data();
    *end = joined->data() + joined->size();
}

// Uses up the skip across as many blocks as it takes. With 100 bytes to skip and a block of 60,
// the whole block goes and 40 remain; the next block of 60 then loses 40 and its last 20 bytes are
// parsed.
void DropSkipped(int32_t* skip, const uint8_t** cursor, const uint8_t* end)
{
    if (*skip <= 0) return;
    const int64_t drop = std::min<int64_t>(*skip, end - *cursor);
    *cursor += drop;
    *skip -= static_cast<int32_t>(drop);
}

}  // namespace

// Returns 0 for failure, 1 for not enough data yet and 2 once the buffer holds exactly n bytes. It
// does not wait for data, so a caller that gets 1 has to ask again later.
int32_t zqSocket::ReadExact(uint8_t* buffer, int32_t n)
{
    if (type == 6 || type == 7) {
        if (webSocketClient == nullptr) return 0;
        const uint8_t* bytes;
        int32_t length;
        bool text;
        if (!webSocketClient->Receive(&bytes, &length, &text)) return 1;
        // A WebSocket message is taken as a unit, so one of another length is a failure and not a
        // reason to wait for more.
        if (length != n) return 0;
        std::memcpy(buffer, bytes, static_cast<size_t>(n));
        return 2;
    }
    // Checking first leaves a half-arrived block in the socket: with 10 of 18 bytes there, nothing
    // is read and a later call finds them all.
    if (BytesAvailable() < n) return 1;
    return Receive(buffer, n, 0) == n ? 2 : 0;
}

// Runs the client's side one step per call and returns 0 for failed, 1 for still under way and 2
// for done. The state goes 0, 1, 3; each call works with the bytes at hand, so the caller must
// keep calling for as long as it gets 1.
int32_t ProcessQVSHandshake(zqSocket* s)
{
    const int64_t now = Network_NowMicroseconds();
    switch (s->handshakeState) {
    case 0:
        s->handshakeStepStart = now;
        if (!s->handshakeEnabled) {
            DebugConsole.Output("ProcessQVSHandshake shouldn't happen %d\n", s->socketId);
            return 2;
        }
        DebugConsole.Output("Starting QVS handshake for socket(%d) at t=%lld\n", s->socketId,
                            static_cast<long long>(now));
        s->handshakeState = 1;
        return 1;
    case 1: {
        uint8_t greeting[kGreetingSize];
        const int32_t r = s->ReadExact(greeting, kGreetingSize);
        // The comparison covers all 18 bytes, the closing NUL included, so a longer text that
        // merely starts the same way fails. A result of 1 passes by here and goes on to the
        // timeout.
        if (r == 0 || (r == 2 && std::memcmp(greeting, kGreeting, kGreetingSize) != 0)) {
            DebugConsole.Output("Socket(%d): Handshake step 1 failed (format mismatch).\n", s->socketId);
            return 0;
        }
        if (r == 2) {
            // Two signature words, the size 16 and a fourth word that the initialiser leaves at
            // zero.
            uint8_t answer[kAnswerSize] = {};
            Wire_PutWord(answer, kAnswerWordA);
            Wire_PutWord(answer + 4, kAnswerWordB);
            Wire_PutWord(answer + 8, static_cast<uint32_t>(kAnswerSize));
            if (s->webSocketClient != nullptr) {
                s->webSocketClient->Send(answer, kAnswerSize, false);
            } else {
                s->Send(answer, kAnswerSize);
            }
            DebugConsole.Output("Socket(%d): Handshake step 1 completed.\n", s->socketId);
            // Restarting the clock gives the wait for the reply its own full timeout. It also
            // makes the timeout test just below see no elapsed time.
            s->handshakeStepStart = now;
            s->handshakeState = 3;
        }
        // Microseconds become whole milliseconds before the comparison, which is strict: with a
        // timeout of 4000, an elapsed 4000999 still counts as 4000 and passes, while 4001000
        // fails.
        if ((now - s->handshakeStepStart) / 1000 > g_network_connect_timeout) {
            DebugConsole.Output("Socket(%d): Handshake step 1 timed out (start=%lld, now=%lld).\n", s->socketId,
                                static_cast<long long>(s->handshakeStepStart), static_cast<long long>(now));
            return 0;
        }
        return 1;
    }
    case 3: {
        uint8_t reply[kReplySize];
        const int32_t r = s->ReadExact(reply, kReplySize);
        if (r == 2) {
            if (Wire_Word(reply) == kReplyWordA && Wire_Word(reply + 4) == kReplyWordB &&
                Wire_Word(reply + 8) == static_cast<uint32_t>(kReplySize)) {
                DebugConsole.Output("ProcessQVSHandshakeData2 returning true %d\n", s->socketId);
                DebugConsole.Output("Socket(%d): Handshake completed.\n", s->socketId);
                return 2;
            }
            DebugConsole.Output("ProcessQVSHandshakeData2 failed SIG1 %d SIG2 %d Size %d\n",
                                static_cast<int32_t>(Wire_Word(reply)), static_cast<int32_t>(Wire_Word(reply + 4)),
                                static_cast<int32_t>(Wire_Word(reply + 8)));
        }
        // Also reached with r == 2 when a word of the reply did not match, so wrong content and a
        // failed read end the same way.
        if (r != 1) {
            DebugConsole.Output("Socket(%d): Handshake step 2 failed (format mismatch).\n", s->socketId);
            return 0;
        }
        if ((now - s->handshakeStepStart) / 1000 > g_network_connect_timeout) {
            DebugConsole.Output("Socket(%d): Handshake step 2 timed out (start=%lld, now=%lld).\n", s->socketId,
                                static_cast<long long>(s->handshakeStepStart), static_cast<long long>(now));
            return 0;
        }
        return 1;
    }
    default:
        return 1;
    }
}

// Tries the special connection states first, then raw streams, then framed packets. False means
// the block holds nothing more to hand out; an incomplete stream tail has then been kept for the
// next block.
bool zqSocket::UnpackQVS(const uint8_t** cursor, const uint8_t** end, const uint8_t** piece, int32_t* pieceLength)
{
    // Skipping has to come before joining, because the bytes to drop are at the start of the new
    // data. No leftover is waiting at that point: setting the skip ends a block without keeping
    // anything.
    DropSkipped(&skip, cursor, *end);
    Combine(&leftover, &combined_, cursor, end);
    const bool stream = Socket_IsStreamKind(type);

    if (owningServer != nullptr && connectionState == kConnAwaitUpgrade) {
        if (*cursor >= *end) return false;
        *piece = *cursor;
        *pieceLength = static_cast<int32_t>(*end - *cursor);
        *cursor = *end;
        return true;
    }
    // The client's answer has a fixed size and no packet header, so it is cut by length alone. Of
    // 20 bytes, 16 form the piece and 4 stay for the next call, while 10 bytes are kept until the
    // rest arrives.
    if (owningServer != nullptr && connectionState == kConnAwaitAnswer) {
        if (*end - *cursor < kAnswerSize) {
            leftover.Keep(*cursor, static_cast<int32_t>(*end - *cursor));
            *cursor = *end;
            return false;
        }
        *piece = *cursor;
        *pieceLength = kAnswerSize;
        *cursor += kAnswerSize;
        return true;
    }
    // A raw stream has no message boundaries to look for, so whatever has arrived is one piece.
    if (raw && stream) {
        if (*cursor >= *end) return false;
        *piece = *cursor;
        *pieceLength = static_cast<int32_t>(*end - *cursor);
        *cursor = *end;
        return true;
    }

    while (*end - *cursor >= 12) {
        const uint8_t* p = *cursor;
        const uint32_t magic = Wire_Word(p), tag = Wire_Word(p + 4);
        const int32_t announced = static_cast<int32_t>(Wire_Word(p + 8));
        const bool packet = magic == kPacketMagic && tag == kPacketHeaderSize && announced >= 0;
        // A debugger header counts its own 12 bytes: a total below that
        // would step the cursor backwards or not at all.
        const bool debugPacket = magic == kDebugPacketMagic && tag == kDebugPacketTag && announced >= 12;
        if (!packet && !debugPacket) {
            // A stream that does not show a header here has lost its message boundaries, so the
            // rest of the block is dropped. A datagram is complete in itself and is handed on
            // unchanged below.
            if (stream) {
                DebugConsole.Output(
                    "WARNING: Discarding malformed data on socket %d - are you mixing raw/non-raw network APIs?\n",
                    socketId);
                *cursor = *end;
                return false;
            }
            break;
        }
        // A packet announces its payload only, a debugger packet its total: an announced 100 means
        // 112 bytes for the first and 100 for the second. The sum is 64-bit because an announced
        // size near INT32_MAX plus 12 would overflow. The piece follows the same split, leaving
        // out a packet's header but including a debugger packet's.
        const int64_t whole = packet ? 12 + static_cast<int64_t>(announced) : static_cast<int64_t>(announced);
        const int64_t remaining = *end - *cursor;
        if (announced > messageLimit) {
            WarnOversize(announced, socketId);
            if (remaining < whole) {
                // With a limit of 4000, an announced 5000 and 1012 bytes present, the whole is
                // 5012 and 4000 bytes remain to be skipped in later blocks.
                skip = static_cast<int32_t>(std::min<int64_t>(whole - remaining, INT32_MAX));
                *cursor = *end;
                return false;
            }
            *cursor += whole;
            continue;
        }
        if (remaining < whole) break;
        *piece = packet ? p + 12 : p;
        *pieceLength = packet ? announced : static_cast<int32_t>(whole);
        *cursor += whole;
        return true;
    }
    if (!stream) {
        // A cursor exactly at the end still gives true with length 0, which lets an empty datagram
        // through. The return value alone therefore does not end a caller's loop over a datagram.
        if (*cursor > *end) return false;
        *piece = *cursor;
        *pieceLength = static_cast<int32_t>(*end - *cursor);
        *cursor = *end;
        return true;
    }
    // The tail begins at a packet header or in the middle of one, so parsing the joined bytes next
    // time starts at the right place.
    leftover.Keep(*cursor, static_cast<int32_t>(*end - *cursor));
    *cursor = *end;
    return false;
}

// Reads a client's frames until one completes a message, answering pings and passing over pongs on
// the way. Frames are unmasked in place, so the bytes behind the cursor must be writable despite
// the const pointer. After false, streamBroken tells a protocol error from a plain need for more
// data.
bool zqSocket::UnpackWebSocketFrames(const uint8_t** cursor, const uint8_t** end, const uint8_t** out,
                                     int32_t* outLength, bool* text)
{
    DropSkipped(&frameSkip, cursor, *end);
    // Bytes that arrive before the upgrade are not frames yet, so they go out as they are, ahead
    // of any joining or header parsing.
    if (connectionState == kConnAwaitUpgrade) {
        if (*cursor >= *end) return false;
        *out = *cursor;
        *outLength = static_cast<int32_t>(*end - *cursor);
        *text = false;
        *cursor = *end;
        return true;
    }
    Combine(&frameLeftover, &combinedFrames_, cursor, end);
    // Returns false itself, so a failed check can log, mark the stream and leave in one statement.
    // Nothing in these methods clears the flag again.
    auto broken = [&](const char* why) {
        DebugConsole.Output("Socket(%d): WebSocket stream broken (%s), closing.\n", socketId, why);
        streamBroken = true;
        *cursor = *end;
        return false;
    };
    while (*cursor < *end) {
        uint8_t* p = const_cast<uint8_t*>(*cursor);
        const int64_t remaining = *end - *cursor;
        // Keeps the frame from its first header byte, since the next call parses it anew and no
        // parsing state is carried over.
        auto keepRest = [&] {
            frameLeftover.Keep(*cursor, static_cast<int32_t>(remaining));
            *cursor = *end;
            return false;
        };
        if (remaining < 2) return keepRest();
        const bool fin = (p[0] & 0x80) != 0;
        const int opcode = p[0] & 0x0F;
        const bool masked = (p[1] & 0x80) != 0;
        uint64_t length = p[1] & 0x7F;
        int64_t header = 2;
        // Values up to 125 are the length itself; 126 announces two length bytes and 127 eight,
        // high byte first. The bytes 01 2C after a 126 give 300.
        if (length == 126) {
            if (remaining < 4) return keepRest();
            length = static_cast<uint64_t>(p[2]) << 8 | p[3];
            header = 4;
        } else if (length == 127) {
            if (remaining < 10) return keepRest();
            length = 0;
            for (int i = 0; i < 8; ++i) length = length << 8 | p[2 + i];
            header = 10;
        }
        // Frames the peer should never send: nothing after them can be found
        // again, so the connection ends.
        if ((p[0] & 0x70) != 0) return broken("reserved bits set");
        // Past this check the length fits a signed 64-bit value, which the later casts rely on.
        if ((length >> 63) != 0) return broken("length with its top bit set");
        if (!masked) return broken("unmasked client frame");
        // The limit of 125 is also what lets the pong below use a fixed array.
        if (opcode >= 8 && (!fin || length > 125)) return broken("bad control frame");
        if (opcode != 0 && opcode != 1 && opcode != 2 && opcode != 8 && opcode != 9 && opcode != 10) {
            DebugConsole.Output("Socket(%d): Unknown WebSocket opcode %d (header is 0x%x, length is %d)\n", socketId,
                                opcode, p[0], static_cast<int32_t>(remaining));
            return broken("unknown opcode");
        }
        // The four key bytes follow the length field, so they begin at offset 2, 4 or 10. The
        // checks above need no key and reject a bad header without waiting for one.
        header += 4;
        if (remaining < header) return keepRest();
        const uint8_t* key = p + header - 4;
        const int64_t available = remaining - header;
        if (opcode <= 2 && length > static_cast<uint64_t>(messageLimit)) {
            WarnOversize(static_cast<int64_t>(std::min<uint64_t>(length, INT32_MAX)), socketId);
            if (static_cast<uint64_t>(available) < length) {
                frameSkip = static_cast<int32_t>(std::min<uint64_t>(length - static_cast<uint64_t>(available), INT32_MAX));
                *cursor = *end;
                return false;
            }
            *cursor += header + static_cast<int64_t>(length);
            continue;
        }
        // This must come before unmasking. A partial frame unmasked now and kept would be unmasked
        // a second time once complete, which would scramble its first part.
        if (static_cast<uint64_t>(available) < length) return keepRest();
        uint8_t* payload = p + header;
        // The cast cannot lose bits: data frames were held to messageLimit and control frames to
        // 125.
        const int32_t n = static_cast<int32_t>(length);
        WebSocket_Mask(payload, static_cast<size_t>(n), key);
        *cursor += header + n;
        switch (opcode) {
        case 0: case 1: case 2: {
            if (opcode == 1) messageIsText = true;
            if (opcode == 2) messageIsText = false;
            // An unfragmented message is handed out straight from the block, without a copy into
            // the message buffer.
            if (fin && opcode != 0) {
                *out = payload;
                *outLength = n;
                *text = messageIsText;
                messageLength = 0;
                return true;
            }
            // A text or binary frame starts at 0, a continuation after what is already collected.
            // Five bytes without the final bit followed by a final continuation of 3 are stored at
            // 0 and 5 and delivered as 8 bytes.
            const int32_t at = opcode == 0 ? messageLength : 0;
            if (static_cast<int64_t>(at) + n > messageLimit) {
                WarnOversize(static_cast<int64_t>(at) + n, socketId);
                messageLength = 0;
                // A single oversized frame is skipped, but fragments that add up past the limit
                // end the connection.
                return broken("message over the size limit");
            }
            // The buffer only grows, so its size says nothing about the message; messageLength
            // holds the count of collected bytes.
            if (static_cast<int32_t>(message.size()) < at + n) message.resize(static_cast<size_t>(at + n));
            if (n != 0) std::memcpy(message.data() + at, payload, static_cast<size_t>(n));
            if (!fin) {
                messageLength = at + n;
                continue;
            }
            *out = message.data();
            *outLength = at + n;
            *text = messageIsText;
            messageLength = 0;
            return true;
        }
        case 8:
            // The code is the first two payload bytes, high byte first: 03 E8 reads as 1000.
            if (n >= 2) {
                DebugConsole.Output("Socket(%d): Connection closed, error code %d.\n", socketId,
                                    payload[0] << 8 | payload[1]);
            } else {
                DebugConsole.Output("Socket(%d): Connection closed, no error.\n", socketId);
            }
            *cursor = *end;
            return false;
        case 9: {
            // The pong repeats the ping's payload: 0x8A is the final bit with opcode 10, and the
            // second byte is the length with no mask bit. A ping between two fragments leaves the
            // collected message untouched.
            uint8_t frame[2 + 125];
            frame[0] = 0x8A;
            frame[1] = static_cast<uint8_t>(n);
            if (n != 0) std::memcpy(frame + 2, payload, static_cast<size_t>(n));
            Send(frame, 2 + n);
            continue;
        }
        default:
            continue;  // a pong
        }
    }
    return false;
}

// Writes one complete, final frame. If the output is null or too small, nothing is written and
// *size becomes the size needed, so a caller can grow its buffer and call again; a total beyond
// INT32_MAX leaves *size as it was.
bool WebSocket_EncodeFrame(uint8_t* output, int32_t* size, const void* bytes, int32_t n, bool masked, bool text)
{
    // For 300 bytes the header is 4, or 8 with a mask key, which makes a total of 304 or 308.
    int32_t header = n <= 125 ? 2 : (n < 65536 ? 4 : 10);
    if (masked) header += 4;
    const int64_t total = static_cast<int64_t>(header) + n;
    if (total > INT32_MAX) return false;
    if (output == nullptr || *size < total) {
        *size = static_cast<int32_t>(total);
        return false;
    }
    output[0] = text ? 0x81 : 0x82;
    int32_t at = 2;
    if (n <= 125) {
        output[1] = static_cast<uint8_t>(n);
    } else if (n < 65536) {
        output[1] = 126;
        output[2] = static_cast<uint8_t>(n >> 8);
        output[3] = static_cast<uint8_t>(n);
        at = 4;
    } else {
        output[1] = 127;
        const uint64_t wide = static_cast<uint64_t>(n);
        // The length goes out high byte first: 70000 is 0x11170, so the last three of the eight
        // bytes are 01 11 70.
        for (int i = 0; i < 8; ++i) output[2 + i] = static_cast<uint8_t>(wide >> (56 - 8 * i));
        at = 10;
    }
    uint8_t* payload = output + header;
    if (n > 0) std::memcpy(payload, bytes, static_cast<size_t>(n));
    if (masked) {
        // The bit is added with OR because this byte already holds the length or its marker.
        output[1] |= 0x80;
        const uint32_t key = static_cast<uint32_t>(Network_NowMicroseconds());
        std::memcpy(output + at, &key, 4);
        // The four key bytes repeat over the payload, which was copied first so that the caller's
        // bytes stay unchanged.
        for (int32_t i = 0; i < n; ++i) payload[i] ^= output[at + (i & 3)];
    }
    *size = static_cast<int32_t>(total);
    return true;
}

// Returns what Send reports, which counts the header: a payload of 100 bytes sent in full gives
// 112.
int32_t zqSocket::SendPacket(const void* payload, int32_t n)
{
    if (n < 0) return -1;
    if (Runner_NetworkDebug()) {
        DebugConsole.Output("WRI : ");
        Network_HexDump(payload, n);
    }
    const size_t total = static_cast<size_t>(n) + kPacketHeaderSize;
    if (sendBuffer.size() < total) sendBuffer.resize(total);
    Wire_PutWord(sendBuffer.data(), kPacketMagic);
    Wire_PutWord(sendBuffer.data() + 4, kPacketHeaderSize);
    Wire_PutWord(sendBuffer.data() + 8, static_cast<uint32_t>(n));
    if (n != 0) std::memcpy(sendBuffer.data() + 12, payload, static_cast<size_t>(n));
    return Send(sendBuffer.data(), static_cast<int32_t>(total));
}

// Passes on a negative result from SendTo and otherwise returns the full datagram size, with the
// 12 header bytes if framed.
int32_t zqSocket::SendDatagram(const char* host, int32_t port_, const void* payload, int32_t n, bool framed)
{
    if (n < 0) return -1;
    const int64_t total = static_cast<int64_t>(n) + (framed ? kPacketHeaderSize : 0);
    if (total > INT32_MAX) return -1;
    if (sendBuffer.size() < static_cast<size_t>(total)) sendBuffer.resize(static_cast<size_t>(total));
    uint8_t* at = sendBuffer.data();
    if (framed) {
        Wire_PutWord(at, kPacketMagic);
        Wire_PutWord(at + 4, kPacketHeaderSize);
        Wire_PutWord(at + 8, static_cast<uint32_t>(n));
        at += 12;
    }
    if (n != 0) std::memcpy(at, payload, static_cast<size_t>(n));
    const int32_t r = SendTo(host, port_, sendBuffer.data(), static_cast<int32_t>(total));
    return r < 0 ? r : static_cast<int32_t>(total);
}

// Returns the payload count n without any header bytes, or -1. It needs either an owning server or
// a WebSocket client on the record.
int32_t zqSocket::SendWebSocket(const void* payload, int32_t n, bool framed, bool text)
{
    if ((owningServer == nullptr && webSocketClient == nullptr) || n < 0) return -1;
    if (owningServer == nullptr) {
        // The client masks the packet head and the payload into its frame
        // from where they lie.
        if (!framed) return webSocketClient->Send(payload, n, text) ? n : -1;
        if (static_cast<int64_t>(n) + 12 > INT32_MAX) return -1;
        uint8_t head[12];
        Wire_PutWord(head, kPacketMagic);
        Wire_PutWord(head + 4, kPacketHeaderSize);
        Wire_PutWord(head + 8, static_cast<uint32_t>(n));
        return webSocketClient->Send(head, 12, payload, n, text) ? n : -1;
    }
    // A server's frame is encoded into the send buffer.
    std::vector<uint8_t> block;
    const void* bytes = payload;
    int32_t length = n;
    if (framed) {
        if (static_cast<int64_t>(n) + 12 > INT32_MAX) return -1;
        if (block.size() < static_cast<size_t>(n) + 12) block.resize(static_cast<size_t>(n) + 12);
        Wire_PutWord(block.data(), kPacketMagic);
        Wire_PutWord(block.data() + 4, kPacketHeaderSize);
        Wire_PutWord(block.data() + 8, static_cast<uint32_t>(n));
        if (n != 0) std::memcpy(block.data() + 12, payload, static_cast<size_t>(n));
        bytes = block.data();
        length = n + 12;
    }
    int32_t size = static_cast<int32_t>(sendBuffer.size());
    if (!WebSocket_EncodeFrame(sendBuffer.data(), &size, bytes, length, false, text)) {
        // A size that still fits means the encoder failed because the frame is too large for its
        // total, not for lack of room, so growing the buffer would not help.
        if (size <= static_cast<int32_t>(sendBuffer.size())) return -1;
        sendBuffer.resize(static_cast<size_t>(size));
        if (!WebSocket_EncodeFrame(sendBuffer.data(), &size, bytes, length, false, text)) return -1;
    }
    // A partly sent frame counts as a failure, so the caller sees either all of n or -1.
    return Send(sendBuffer.data(), size) == size ? n : -1;
}

void Network_HexDump(const void* bytes, int32_t n)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    // The last row holds what is left: 20 bytes give a row of 16 and a row of 4, at offsets 0 and
    // 16.
    for (int32_t row = 0; row < n; row += 16) {
        const int32_t count = std::min(16, n - row);
        DebugConsole.Output("%08x :: ", static_cast<unsigned>(row));
        for (int32_t i = 0; i < count; ++i) DebugConsole.Output(" %02x", p[row + i]);
        DebugConsole.Output("\t");
        // Bytes that are not letters or digits print as a dot, which keeps control characters out
        // of the log.
        for (int32_t i = 0; i < count; ++i)
            DebugConsole.Output(" %c", std::isalnum(p[row + i]) ? static_cast<char>(p[row + i]) : '.');
        DebugConsole.Output("\n");
    }
}
