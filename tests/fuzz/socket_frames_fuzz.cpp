// Fuzz target of what a socket record makes of the bytes a peer sends: the
// splitter of framed packets (stream and datagram sockets, raw or not, a
// server's connection waiting for its login answer) and a WebSocket server's
// reader of client frames, the pieces of each frame split again as the
// server does. Whatever arrives must end in pieces, dropped data or a broken
// stream, never in a fault; no piece lies outside the bytes it was cut from
// or the record's own buffers, none is longer than the size limit allows,
// and every call that yields nothing has used up its input.
//
// The first byte picks the record: its low three bits the kind (0 tcp,
// 1 udp, 2 raw tcp, 3 a server's connection awaiting its answer, 4 and up a
// WebSocket server's connection). The second sets the message-size limit
// (its value times 97), the third the size of the reads the rest arrives in
// (1 to 64 bytes, as a socket would cut it).
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/Files/Networking/zqServer.h"
#include "engine/Files/Networking/zqSocket.h"
#include "tests/fuzz/FuzzTouch.h"

namespace {

// Every byte of a piece of a length that cannot be negative.
void Touch(const uint8_t* bytes, int32_t length)
{
    if (length < 0) std::abort();
    FuzzTouch(bytes, static_cast<size_t>(length));
}

// The splitter over one read (or one WebSocket message): pieces until it
// yields none. A datagram yields at most one piece.
void Split(zqSocket& socket, const uint8_t* bytes, size_t size, int32_t limit)
{
    const uint8_t* cursor = bytes;
    const uint8_t* end = bytes + size;
    const uint8_t* piece = nullptr;
    int32_t length = 0;
    // Each piece moves the cursor on; more pieces than bytes (and the debugger
    // packets' and the upgrade's whole reads) would mean it did not.
    for (size_t guard = 0; socket.UnpackQVS(&cursor, &end, &piece, &length); ++guard) {
        if (guard > size + 1) std::abort();
        // The raw stream and the upgrade wait hand on a whole read and the
        // login wait its answer, whatever the limit; framed pieces keep to it.
        const bool framed = !(socket.raw && Socket_IsStreamKind(socket.type)) &&
                            socket.connectionState != kConnAwaitUpgrade &&
                            socket.connectionState != kConnAwaitAnswer;
        if (framed && Socket_IsStreamKind(socket.type) && length > limit) std::abort();
        Touch(piece, length);
        if (Socket_IsDatagramKind(socket.type)) break;
    }
    if (Socket_IsStreamKind(socket.type) && cursor != end) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    const int kind = data[0] & 7;
    const int32_t limit = static_cast<int32_t>(data[1]) * 97;
    const size_t read = static_cast<size_t>(data[2] % 64) + 1;
    data += 3;
    size -= 3;

    zqServer server(false);
    const int32_t type = kind == 1 ? eSocketType_udp : (kind >= 4 ? eSocketType_ws : eSocketType_tcp);
    zqSocket socket(type, limit);
    socket.raw = kind == 2;
    if (kind == 3) {
        socket.owningServer = &server;
        socket.connectionState = kConnAwaitAnswer;
    } else if (kind >= 4) {
        socket.owningServer = &server;
        socket.connectionState = kConnConnected;
    }

    for (size_t at = 0; at < size; at += read) {
        // Each read is a buffer of its own, as the record's receive area is
        // refilled between reads.
        std::vector<uint8_t> chunk(data + at, data + at + (size - at < read ? size - at : read));
        if (kind < 4) {
            Split(socket, chunk.data(), chunk.size(), limit);
            continue;
        }
        const uint8_t* cursor = chunk.data();
        const uint8_t* end = cursor + chunk.size();
        const uint8_t* message = nullptr;
        int32_t length = 0;
        bool text = false;
        for (size_t guard = 0; socket.UnpackWebSocketFrames(&cursor, &end, &message, &length, &text); ++guard) {
            if (guard > chunk.size() + 1) std::abort();
            if (length > limit) std::abort();
            Touch(message, length);
            // The server splits each message as it would a read.
            std::vector<uint8_t> whole(message, message + length);
            Split(socket, whole.data(), whole.size(), limit);
        }
        if (cursor != end) std::abort();
        if (socket.streamBroken) break;
    }
    return 0;
}
