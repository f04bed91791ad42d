// Client frames: masked writing and strict reading of a server's frames.

#include "engine/Files/Networking/WebSocket_ClientFrames.h"

#include <cstring>

#include "host/net/Random.h"

namespace {

// Turns payloads into masked client frames and the bytes of a server's stream back into whole
// messages. The writers share one routine, which draws the key, writes the header and masks the
// payload into a buffer sized beforehand with WebSocket_ClientFrameSize. On the reading side bytes
// enter through WriteArea and Commit, or through Feed, and Next takes frames off the front until
// it has something to report. Next builds its pongs and the close's echo with the same writers. A
// close or a fault is kept in final_ and ends the decoding.
constexpr size_t kLongestControlPayload = 125;

bool IsKnownOpcode(int opcode)
{
    return opcode <= kWsBinary || (opcode >= kWsClose && opcode <= kWsPong);
}

// Copies and masks in one pass (out may be in), sixteen bytes at a time: the
// key repeats every four, so a key block of four copies covers any run of
// sixteen that starts at a multiple of four.
void MaskedCopy(uint8_t* out, const uint8_t* in, size_t n, const uint8_t key[4])
{
    typedef uint8_t Block __attribute__((vector_size(16)));
    uint8_t repeated[16];
    for (int i = 0; i < 16; i += 4) std::memcpy(repeated + i, key, 4);
    Block keyBlock;
    std::memcpy(&keyBlock, repeated, 16);
    size_t i = 0;
    // With 21 bytes this loop covers 0 to 15 and the tail 16 to 20. The tail starts at a multiple
    // of four, so key[i & 3] stays in step. Loading through memcpy lets both buffers lie at any
    // alignment.
    for (; i + 16 <= n; i += 16) {
        Block chunk;
        std::memcpy(&chunk, in + i, 16);
        chunk ^= keyBlock;
        std::memcpy(out + i, &chunk, 16);
    }
    for (; i < n; ++i) out[i] = in[i] ^ key[i & 3];
}

}  // namespace

void WebSocket_Mask(uint8_t* payload, size_t n, const uint8_t key[4]) { MaskedCopy(payload, payload, n, key); }

// Header, four key bytes and payload: 125 bytes take 131, 126 take 134 and 65536 take 65550. The
// limits must match those in WebSocket_WriteClientFrame, which trusts the buffer to be this big.
size_t WebSocket_ClientFrameSize(size_t n) { return (n <= 125 ? 2 : n <= 0xFFFF ? 4 : 10) + 4 + n; }

bool WebSocket_WriteClientFrame(uint8_t* out, uint8_t opcode, const void* bytes, size_t n)
{
    return WebSocket_WriteClientFrame(out, opcode, nullptr, 0, bytes, n);
}

bool WebSocket_WriteClientFrame(uint8_t* out, uint8_t opcode, const void* head, size_t headBytes, const void* bytes,
                                size_t n)
{
    uint8_t key[4];
    // Drawn before out is touched, so a failure leaves the buffer as it was.
    if (!HostNet_RandomBytes(key, sizeof key)) return false;
    const size_t total = headBytes + n;
    size_t h = 2;
    out[0] = static_cast<uint8_t>(0x80 | (opcode & 0x0F));
    if (total <= 125) {
        out[1] = static_cast<uint8_t>(0x80 | total);
    } else if (total <= 0xFFFF) {
        // 126 announces a 16-bit length, high byte first: a text payload of 300 bytes starts 0x81
        // 0xFE 0x01 0x2C.
        out[1] = 0x80 | 126;
        out[2] = static_cast<uint8_t>(total >> 8);
        out[3] = static_cast<uint8_t>(total);
        h = 4;
    } else {
        out[1] = 0x80 | 127;
        for (int i = 0; i < 8; ++i) out[2 + i] = static_cast<uint8_t>(static_cast<uint64_t>(total) >> (56 - 8 * i));
        h = 10;
    }
    std::memcpy(out + h, key, 4);
    uint8_t* payload = out + h + 4;
    const auto* first = static_cast<const uint8_t*>(head);
    for (size_t i = 0; i < headBytes; ++i) payload[i] = static_cast<uint8_t>(first[i] ^ key[i & 3]);
    // The key runs on from where the head ended.
    uint8_t turned[4];
    // After a head of 5 bytes the next payload byte is number 5, so turned starts at key[1]:
    // key[1], key[2], key[3], key[0].
    for (size_t i = 0; i < 4; ++i) turned[i] = key[(headBytes + i) & 3];
    if (n != 0) MaskedCopy(payload + headBytes, static_cast<const uint8_t*>(bytes), n, turned);
    return true;
}

bool WebSocket_AppendClientFrame(std::vector<uint8_t>* out, uint8_t opcode, const void* bytes, size_t n)
{
    const size_t at = out->size();
    out->resize(at + WebSocket_ClientFrameSize(n));
    if (WebSocket_WriteClientFrame(out->data() + at, opcode, bytes, n)) return true;
    // Takes the reserved room back, so that a failed frame leaves no stray bytes in the stream.
    out->resize(at);
    return false;
}

uint8_t* WebSocketClientDecoder::WriteArea(size_t want)
{
    // Decoded bytes go once they are half the buffer (or all of it), so that
    // the move is paid for by the bytes already handed out.
    if (start_ != 0 && (start_ == end_ || start_ >= end_ / 2)) {
        if (end_ != start_) std::memmove(raw_.data(), raw_.data() + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
    }
    // The vector only grows: zeroing the area at every read would cost as
    // much as the read.
    if (raw_.size() < end_ + want) raw_.resize(end_ + want);
    return raw_.data() + end_;
}

// Clamped to the room there is, so end_ cannot pass the end of raw_.
void WebSocketClientDecoder::Commit(size_t written) { end_ += written < raw_.size() - end_ ? written : raw_.size() - end_; }

void WebSocketClientDecoder::Feed(const uint8_t* bytes, size_t n)
{
    if (n == 0) return;
    std::memcpy(WriteArea(n), bytes, n);
    Commit(n);
}

WebSocketClientDecoder::Step WebSocketClientDecoder::Broken(const char* why)
{
    // Keeps the pointer, not a copy, so `why` has to outlive the decoder; the callers pass
    // literals.
    fault_ = why;
    final_ = kBroken;
    return kBroken;
}

WebSocketClientDecoder::Step WebSocketClientDecoder::Next(std::vector<uint8_t>* replies)
{
    if (final_ != kNeedMore) return final_;
    message_ = nullptr;
    messageLength_ = 0;
    // A joined message is handed out as a pointer into assembled_, so it can be cleared no earlier
    // than the next call.
    if (handedAssembly_) {
        assembled_.clear();
        handedAssembly_ = false;
    }
    for (;;) {
        const size_t available = end_ - start_;
        // Each kNeedMore return leaves start_ alone, so the same header is read again once more
        // bytes have come.
        if (available < 2) return kNeedMore;
        const uint8_t* p = raw_.data() + start_;
        const bool fin = (p[0] & 0x80) != 0;
        const int opcode = p[0] & 0x0F;
        if ((p[0] & 0x70) != 0) return Broken("reserved bits set");
        if ((p[1] & 0x80) != 0) return Broken("masked server frame");
        if (!IsKnownOpcode(opcode)) return Broken("unknown opcode");
        const bool control = opcode >= kWsClose;
        uint64_t length = p[1] & 0x7F;
        if (control && !fin) return Broken("fragmented control frame");
        if (control && length > kLongestControlPayload) return Broken("control frame over 125 bytes");
        size_t header = 2;
        if (length == 126) {
            if (available < 4) return kNeedMore;
            length = static_cast<uint64_t>(p[2]) << 8 | p[3];
            header = 4;
        } else if (length == 127) {
            if (available < 10) return kNeedMore;
            length = 0;
            for (int i = 0; i < 8; ++i) length = length << 8 | p[2 + i];
            if ((length >> 63) != 0) return Broken("length with its top bit set");
            header = 10;
        }
        if (!control) {
            if (opcode == kWsContinuation && !assembling_) return Broken("continuation without a message");
            if (opcode != kWsContinuation && assembling_) return Broken("new message inside a fragmented one");
            // Refused from the header alone, so that an oversized message is
            // never buffered.
            const uint64_t before = assembling_ ? assembled_.size() : 0;
            // Earlier fragments passed this same test, so `before` is at most limit_ and the
            // subtraction cannot wrap. With a limit of 1000 and 600 bytes joined, a fragment of
            // 401 is refused. A negative limit refuses every data frame.
            if (limit_ < 0 || length > static_cast<uint64_t>(limit_) - before)
                return Broken("message over the size limit");
        }
        // Written as a subtraction because header + length could overflow; available is known to
        // be at least header here.
        if (available - header < length) return kNeedMore;
        const uint8_t* payload = p + header;
        const size_t n = static_cast<size_t>(length);
        start_ += header + n;

        switch (opcode) {
        case kWsText:
        case kWsBinary:
            if (fin) {
                // An unfragmented message is handed out where it lies in raw_, without a copy.
                message_ = payload;
                messageLength_ = n;
                messageText_ = opcode == kWsText;
                return kMessage;
            }
            assembling_ = true;
            assembledText_ = opcode == kWsText;
            assembled_.assign(payload, payload + n);
            continue;
        case kWsContinuation:
            assembled_.insert(assembled_.end(), payload, payload + n);
            if (!fin) continue;
            assembling_ = false;
            handedAssembly_ = true;
            message_ = assembled_.data();
            messageLength_ = assembled_.size();
            messageText_ = assembledText_;
            return kMessage;
        case kWsPing:
            // Control frames may come between fragments; they leave assembled_ and assembling_
            // alone, so the message goes on after them.
            if (!WebSocket_AppendClientFrame(replies, kWsPong, payload, n)) return Broken("no masking key");
            continue;
        case kWsPong:
            continue;
        default: {  // close
            if (n == 1) return Broken("close frame of one byte");
            // The code comes high byte first: 0x03 0xE8 gives 1000.
            closeCode_ = n >= 2 ? (payload[0] << 8 | payload[1]) : 1005;
            // The echo carries the code alone: the reason was the server's.
            WebSocket_AppendClientFrame(replies, kWsClose, payload, n >= 2 ? 2 : 0);
            final_ = kClosed;
            return kClosed;
        }
        }
    }
}
