// Fuzz target of the WebSocket client's reader of server frames: whatever a
// server sends must end in messages, a close or a refused stream, never in a
// fault, and the reader never hands out more than the size limit allows.
//
// The first byte sets the message-size limit (its value times 97), the second
// the size of the pieces the rest arrives in (1 to 64 bytes, as short reads
// from a socket would cut it). Every reply the reader makes must be a masked
// client frame.
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/Files/Networking/WebSocket_ClientFrames.h"
#include "tests/fuzz/FuzzTouch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const int64_t limit = static_cast<int64_t>(data[0]) * 97;
    const size_t piece = static_cast<size_t>(data[1] % 64) + 1;
    data += 2;
    size -= 2;
    WebSocketClientDecoder decoder(limit);
    std::vector<uint8_t> replies;
    for (size_t at = 0; at < size; at += piece) {
        const size_t n = size - at < piece ? size - at : piece;
        decoder.Feed(data + at, n);
        WebSocketClientDecoder::Step step;
        while ((step = decoder.Next(&replies)) == WebSocketClientDecoder::kMessage) {
            if (static_cast<int64_t>(decoder.MessageLength()) > limit) std::abort();
            FuzzTouch(decoder.Message(), decoder.MessageLength());
        }
        if (step != WebSocketClientDecoder::kNeedMore) break;
    }
    for (size_t at = 0; at < replies.size();) {
        if (replies.size() - at < 6 || (replies[at + 1] & 0x80) == 0) std::abort();
        const size_t n = replies[at + 1] & 0x7F;
        if (n > 125) std::abort();  // only control frames are replies
        at += 6 + n;
        if (at > replies.size()) std::abort();
    }
    return 0;
}
