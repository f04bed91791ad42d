#pragma once
// The client behind sockets of types 6 (ws) and 7 (wss). The socket layer
// steps it from the main thread: it has no thread of its own, so nothing can
// call into a client that was freed.

#include <cstdint>

#include "engine/Files/Networking/WebSocket_URL.h"

class WebSocketClient {
public:
    enum Status : int32_t { kConnecting = 0, kConnected = 1, kFailed = 2 };

    virtual ~WebSocketClient() = default;
    // Moves the opening on as far as it goes without waiting.
    virtual int32_t GetStatus() = 0;
    // Waits up to `milliseconds` (negative: without limit) for the opening
    // to end either way.
    virtual int32_t WaitForConnection(int32_t milliseconds) = 0;
    // Queues one whole message and writes what the socket takes now; the
    // rest goes on at the next Receive. False when the client is not
    // connected or the server closed.
    bool Send(const void* bytes, int32_t length, bool text) { return Send(nullptr, 0, bytes, length, text); }
    // The same for a message made of a head and the bytes after it, which
    // are masked into the frame from where they lie rather than joined
    // first.
    virtual bool Send(const void* head, int32_t headLength, const void* bytes, int32_t length, bool text) = 0;
    // One whole message, valid until the next call; false when none is
    // complete yet or the connection is over.
    virtual bool Receive(const uint8_t** bytes, int32_t* length, bool* text) = 0;
    virtual bool IsClosed() = 0;
};

// Starts connecting at once. `protocol` may be null; messages over
// `messageLimit` bytes end the connection.
WebSocketClient* WebSocketClient_Create(int32_t socketId, const WebSocketURL& url, const char* protocol,
                                        int64_t messageLimit);
