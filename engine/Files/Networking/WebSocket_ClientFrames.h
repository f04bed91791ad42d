#pragma once
// The client's side of WebSocket framing. Every frame the client writes is
// masked with a fresh key from the CSPRNG, so that nothing a script sends can
// be shaped into bytes an intermediary would misread. Every frame a server
// writes is checked before any of it is used: once one frame is misread the
// rest of the stream is out of step, so a fault ends the connection.

#include <cstddef>
#include <cstdint>
#include <vector>

enum WebSocketOpcode : uint8_t {
    kWsContinuation = 0, kWsText = 1, kWsBinary = 2, kWsClose = 8, kWsPing = 9, kWsPong = 10,
};

// XORs a payload with a frame's four-byte masking key (both directions:
// masking and unmasking are the same step).
void WebSocket_Mask(uint8_t* payload, size_t n, const uint8_t key[4]);

// The bytes a client frame of an n-byte payload takes.
size_t WebSocket_ClientFrameSize(size_t n);
// Writes one masked frame with FIN set (WebSocket_ClientFrameSize(n) bytes).
// False, with nothing written, when no random key could be had.
bool WebSocket_WriteClientFrame(uint8_t* out, uint8_t opcode, const void* bytes, size_t n);
// The same for the payload head followed by bytes (WebSocket_ClientFrameSize
// of both lengths together).
bool WebSocket_WriteClientFrame(uint8_t* out, uint8_t opcode, const void* head, size_t headBytes, const void* bytes,
                                size_t n);
// The same, appended to a vector.
bool WebSocket_AppendClientFrame(std::vector<uint8_t>* out, uint8_t opcode, const void* bytes, size_t n);

// Reads a server's frames out of the bytes the stream delivers, hands out
// whole messages (fragments joined, up to the message-size limit), answers
// pings and echoes the server's close.
class WebSocketClientDecoder {
public:
    enum Step { kNeedMore, kMessage, kClosed, kBroken };

    explicit WebSocketClientDecoder(int64_t messageLimit) : limit_(messageLimit) {}

    // Room for at least `want` more bytes at the end of the undecoded ones;
    // Commit says how many were written there.
    uint8_t* WriteArea(size_t want);
    void Commit(size_t written);
    void Feed(const uint8_t* bytes, size_t n);
    size_t Buffered() const { return end_ - start_; }

    // Decodes until a whole message, the server's close or a fault. Pong
    // answers and the close's echo are appended to *replies (client frames,
    // ready to send). kClosed and kBroken are final.
    Step Next(std::vector<uint8_t>* replies);

    // The message of the last kMessage: valid until the next Next, Feed or
    // WriteArea.
    const uint8_t* Message() const { return message_; }
    size_t MessageLength() const { return messageLength_; }
    bool MessageIsText() const { return messageText_; }
    // The server's close code; 1005 when its close carried none.
    int32_t CloseCode() const { return closeCode_; }
    // Why the stream was refused, for the log.
    const char* Fault() const { return fault_; }

private:
    Step Broken(const char* why);

    int64_t limit_;
    std::vector<uint8_t> raw_;
    size_t start_ = 0;  // raw_[start_, end_) waits to be decoded
    size_t end_ = 0;
    std::vector<uint8_t> assembled_;
    bool assembling_ = false;
    bool assembledText_ = false;
    bool handedAssembly_ = false;
    const uint8_t* message_ = nullptr;
    size_t messageLength_ = 0;
    bool messageText_ = false;
    int32_t closeCode_ = 1005;
    const char* fault_ = "";
    Step final_ = kNeedMore;
};
