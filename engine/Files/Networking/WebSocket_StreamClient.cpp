// The WebSocket client over the engine's own stream sockets (TLS from the host
// layer for wss): connect, the HTTP/1.1 upgrade, then frames. A state machine
// stepped by the caller; it never blocks except inside WaitForConnection.

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Networking/Network_Clock.h"
#include "engine/Files/Networking/WebSocketClient.h"
#include "engine/Files/Networking/WebSocket_ClientFrames.h"
#include "engine/Files/Networking/zqServer.h"
#include "engine/Files/Networking/zqSocket.h"
#include "engine/Files/Support/Base64.h"
#include "host/net/Random.h"
#include "host/net/Socket.h"
#include "host/net/TlsStream.h"

namespace {

// Opens a connection step by step and then carries whole messages over it. The constructor
// resolves the host and starts the connect; Advance then repeats StepOpening until the connection
// is open, has failed or has to wait. GetStatus and WaitForConnection drive it further, and Send
// and Receive do nothing useful before phase_ is kOpen. All outgoing bytes, the request included,
// pass through the queue out_ and Flush, which keeps them in order. Incoming bytes gather in head_
// until the response header is complete, and after the upgrade in decoder_. A failed opening ends
// in kOver, while a connection lost later keeps kOpen and sets closed_.
constexpr size_t kMostResponseHeader = 16384;  // a server that sends more is not answering an upgrade
constexpr size_t kMostRefusalBody = 65536;     // what of a refusal's body reaches the log
constexpr int32_t kReadStep = 65536;
constexpr size_t kLongestProtocol = 512;
constexpr char kUserAgent[] = "Corvane";

std::string Lower(std::string text)
{
    // tolower is undefined for negative values other than EOF, so a char with its top bit set goes
    // through unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text)
{
    size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r')) --b;
    return text.substr(a, b - a);
}

// Whether a comma-separated header value holds `token` (case-insensitive).
bool HasToken(const std::string& value, const char* token)
{
    size_t at = 0;
    while (at <= value.size()) {
        // Without a further comma the item runs to the end, and at = size + 1 ends the loop. In
        // "keep-alive, Upgrade" the comma is at 10 and the second item becomes "upgrade". Only the
        // list is lowered, so `token` must be given in lower case.
        const size_t comma = std::min(value.find(',', at), value.size());
        if (Lower(Trim(value.substr(at, comma - at))) == token) return true;
        at = comma + 1;
    }
    return false;
}

// The -1 values mean "not given"; a Content-Length that is not a plain number also leaves
// contentLength unchanged.
struct Response {
    int32_t status = -1;
    std::string upgrade, connection, accept;
    int64_t contentLength = -1;
};

// The status line and the headers the upgrade depends on; false when the
// status line is not one.
bool ParseResponse(const std::string& head, Response* out)
{
    size_t lineEnd = head.find("\r\n");
    const std::string statusLine = head.substr(0, lineEnd);
    if (statusLine.compare(0, 5, "HTTP/") != 0) return false;
    const size_t space = statusLine.find(' ');
    // In "HTTP/1.1 101 Switching Protocols" the space is at 8 and the digits are at 9 to 11, so at
    // least 12 characters are needed.
    if (space == std::string::npos || statusLine.size() < space + 4) return false;
    int32_t status = 0;
    for (size_t i = space + 1; i < space + 4; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(statusLine[i]))) return false;
        status = status * 10 + (statusLine[i] - '0');
    }
    // Refuses a fourth digit, as in "HTTP/1.1 1010"; a line that ends right after the code is
    // accepted.
    if (statusLine.size() > space + 4 && statusLine[space + 4] != ' ') return false;
    out->status = status;
    while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = Lower(Trim(line.substr(0, colon)));
        const std::string value = Trim(line.substr(colon + 1));
        if (name == "upgrade") {
            out->upgrade = value;
        } else if (name == "connection") {
            // Repeated Connection headers count as one list, so "keep-alive" and then "Upgrade"
            // become "keep-alive,Upgrade" for HasToken.
            out->connection = out->connection.empty() ? value : out->connection + "," + value;
        } else if (name == "sec-websocket-accept") {
            out->accept = value;
        } else if (name == "content-length") {
            int64_t n = 0;
            bool digits = !value.empty();
            for (char c : value) {
                // The bound is tested before the multiplication, so n stays below about 1.1e13 and
                // cannot overflow.
                if (!std::isdigit(static_cast<unsigned char>(c)) || n > (int64_t{1} << 40)) {
                    digits = false;
                    break;
                }
                n = n * 10 + (c - '0');
            }
            if (digits) out->contentLength = n;
        }
    }
    return true;
}

// Owns the socket and the TLS stream on it. phase_ follows the opening and closed_ the time after
// it: a failed opening does not set closed_, and a lost connection does not change phase_.
class StreamWebSocketClient final : public WebSocketClient {
public:
    StreamWebSocketClient(int32_t socketId, const WebSocketURL& url, const char* protocol, int64_t messageLimit);
    ~StreamWebSocketClient() override;

    int32_t GetStatus() override;
    int32_t WaitForConnection(int32_t milliseconds) override;
    using WebSocketClient::Send;
    bool Send(const void* head, int32_t headLength, const void* bytes, int32_t length, bool text) override;
    bool Receive(const uint8_t** bytes, int32_t* length, bool* text) override;
    bool IsClosed() override { return closed_; }

private:
    enum Phase { kConnectingSocket, kTlsHandshake, kSendingRequest, kAwaitingResponse, kReadingRefusal, kOpen, kOver };
    // For one read or write kMoved means some bytes went; from Flush it means the queue is empty.
    // kEnded covers an orderly end as well as an error.
    enum Io { kMoved, kWouldBlock, kEnded };

    void Advance();
    bool StepOpening();  // one step; false when it has to wait
    void StartRequest();
    bool TakeResponse();
    void LogRefusal();
    void Fail(const char* format, uint32_t code);
    void LoseConnection();
    Io ReadSome(uint8_t* buffer, int32_t count, int32_t* got);
    Io WriteSome(const uint8_t* bytes, int32_t count, int32_t* put);
    void QueueBytes(const void* bytes, size_t n);
    bool QueueFrame(uint8_t opcode, const void* bytes, size_t n) { return QueueFrame(opcode, nullptr, 0, bytes, n); }
    bool QueueFrame(uint8_t opcode, const void* head, size_t headBytes, const void* bytes, size_t n);
    Io Flush();
    void CloseSocket();

    int32_t socketId_;
    WebSocketURL url_;
    std::string protocol_;
    int64_t handle_ = hostnet::kNoSocket;
    // Once set, ReadSome and WriteSome go through it instead of using handle_ directly.
    std::unique_ptr<hostnet::TlsStream> tls_;
    Phase phase_ = kConnectingSocket;
    uint8_t wanted_ = hostnet::kWantWrite;  // what the opening waits for
    // The Sec-WebSocket-Key sent, kept because the server's accept value is checked against it.
    std::string key_;
    std::string head_;  // the response's header bytes (and what came after them)
    std::string body_;  // a refused upgrade's body
    // Below zero without a usable Content-Length; the body is then read until the server ends it
    // or kMostRefusalBody is reached.
    int64_t bodyExpected_ = -1;
    // Bytes waiting to be written: out_[outStart_, outEnd_). The vector keeps
    // its size, so that queuing a frame does not clear memory first.
    std::vector<uint8_t> out_;
    size_t outStart_ = 0;
    size_t outEnd_ = 0;
    // Frames the decoder wants sent; Receive moves them to out_ after each Next.
    std::vector<uint8_t> replies_;
    WebSocketClientDecoder decoder_;
    bool closed_ = false;
};

StreamWebSocketClient::StreamWebSocketClient(int32_t socketId, const WebSocketURL& url, const char* protocol,
                                             int64_t messageLimit)
    : socketId_(socketId), url_(url), protocol_(protocol != nullptr ? protocol : ""), decoder_(messageLimit)
{
    if (protocol_.size() > kLongestProtocol) protocol_.resize(kLongestProtocol);
    hostnet::Address address;
    if (!Network_Resolve(url_.host.c_str(), &address)) {
        // A failure here still leaves a complete object, in kOver, whose GetStatus reports
        // kFailed.
        Fail("Socket(%d): WebSocket connection failed (error code %u)\n", static_cast<uint32_t>(g_network_last_error));
        return;
    }
    address.port = htons(url_.port);
    handle_ = hostnet::Open(true);
    if (handle_ == hostnet::kNoSocket) {
        Fail("Socket(%d): WebSocket connection failed (error code %u)\n", static_cast<uint32_t>(hostnet::LastError()));
        return;
    }
    hostnet::SetV6Only(handle_, false);
    hostnet::SetNoDelay(handle_, true);
    // Has to come before Connect, which would otherwise wait for the server. Connect then normally
    // reports "would block", which means under way rather than failed.
    hostnet::SetNonBlocking(handle_, true);
    if (hostnet::Connect(handle_, address) != 0 && hostnet::LastError() != hostnet::kWSAEWOULDBLOCK) {
        Fail("Socket(%d): WebSocket connection failed (error code %u)\n", static_cast<uint32_t>(hostnet::LastError()));
        return;
    }
    Advance();
}

StreamWebSocketClient::~StreamWebSocketClient()
{
    if (phase_ == kOpen && !closed_) {
        // A polite close, if the socket takes it now; nothing waits for the
        // server's answer.
        static const uint8_t kGoingAway[2] = {0x03, 0xE9};
        // The payload is the close code, high byte first: 0x03E9 is 1001. The frame goes behind
        // whatever is still queued, so an unfinished message is not cut into.
        QueueFrame(kWsClose, kGoingAway, 2);
        Flush();
    }
    CloseSocket();
}

void StreamWebSocketClient::CloseSocket()
{
    // The TLS close needs the socket, so it comes before the handle is closed, and it depends on
    // phase_ still being kOpen. A second call finds nothing left to release, which the destructor
    // relies on after Fail.
    if (tls_ && phase_ == kOpen) tls_->Close();
    tls_.reset();
    if (handle_ != hostnet::kNoSocket) hostnet::Close(handle_);
    handle_ = hostnet::kNoSocket;
}

// `format` must take the socket id as %d and then the code as %u. The socket is gone afterwards,
// so a caller inside the opening has to return without touching it.
void StreamWebSocketClient::Fail(const char* format, uint32_t code)
{
    DebugConsole.Output(format, socketId_, code);
    CloseSocket();
    phase_ = kOver;
}

void StreamWebSocketClient::LoseConnection()
{
    // Logs once. The handle stays open until the destructor; closed_ alone stops Send and Receive.
    if (!closed_) DebugConsole.Output("Socket(%d) - Lost connection to %s\n", socketId_, url_.host.c_str());
    closed_ = true;
}

StreamWebSocketClient::Io StreamWebSocketClient::ReadSome(uint8_t* buffer, int32_t count, int32_t* got)
{
    *got = 0;
    if (handle_ == hostnet::kNoSocket) return kEnded;
    if (tls_) {
        const hostnet::TlsStream::Result r = tls_->Read(buffer, count, got);
        if (r == hostnet::TlsStream::kDone) return kMoved;
        // A TLS read may have to write first, and a write may have to read, so both answers mean
        // "try again later".
        if (r == hostnet::TlsStream::kWantRead || r == hostnet::TlsStream::kWantWrite) return kWouldBlock;
        return kEnded;
    }
    const int32_t n = hostnet::Receive(handle_, buffer, count, 0);
    if (n > 0) {
        *got = n;
        return kMoved;
    }
    if (n < 0 && (hostnet::LastError() == hostnet::kWSAEWOULDBLOCK || hostnet::LastError() == hostnet::kWSAEINTR))
        return kWouldBlock;
    // Zero bytes from Receive lands here too: the server has ended its side.
    return kEnded;
}

StreamWebSocketClient::Io StreamWebSocketClient::WriteSome(const uint8_t* bytes, int32_t count, int32_t* put)
{
    *put = 0;
    if (handle_ == hostnet::kNoSocket) return kEnded;
    if (tls_) {
        const hostnet::TlsStream::Result r = tls_->Write(bytes, count, put);
        if (r == hostnet::TlsStream::kDone) return kMoved;
        if (r == hostnet::TlsStream::kWantRead || r == hostnet::TlsStream::kWantWrite) return kWouldBlock;
        return kEnded;
    }
    const int32_t n = hostnet::Send(handle_, bytes, count, 0);
    // The socket may take fewer bytes than offered; Flush moves outStart_ on by *put and offers
    // the rest.
    if (n > 0) {
        *put = n;
        return kMoved;
    }
    if (n < 0 && (hostnet::LastError() == hostnet::kWSAEWOULDBLOCK || hostnet::LastError() == hostnet::kWSAEINTR))
        return kWouldBlock;
    return kEnded;
}

// Appends bytes as they are, so a caller passes either the HTTP request or frames that are already
// masked.
void StreamWebSocketClient::QueueBytes(const void* bytes, size_t n)
{
    if (out_.size() < outEnd_ + n) out_.resize(outEnd_ + n);
    if (n != 0) std::memcpy(out_.data() + outEnd_, bytes, n);
    outEnd_ += n;
}

bool StreamWebSocketClient::QueueFrame(uint8_t opcode, const void* head, size_t headBytes, const void* bytes, size_t n)
{
    const size_t size = WebSocket_ClientFrameSize(headBytes + n);
    if (out_.size() < outEnd_ + size) out_.resize(outEnd_ + size);
    // The frame is built in place at the end of the queue. outEnd_ moves only after it succeeded,
    // so a missing key leaves the queue unchanged.
    if (!WebSocket_WriteClientFrame(out_.data() + outEnd_, opcode, head, headBytes, bytes, n)) return false;
    outEnd_ += size;
    return true;
}

// Writes queued bytes until the socket takes no more: kMoved when all went.
StreamWebSocketClient::Io StreamWebSocketClient::Flush()
{
    while (outStart_ < outEnd_) {
        const size_t left = outEnd_ - outStart_;
        int32_t put = 0;
        // The cap keeps the count within int32_t; a queue of 3 MiB takes at least three writes.
        const Io r = WriteSome(out_.data() + outStart_, static_cast<int32_t>(std::min<size_t>(left, 1 << 20)), &put);
        // What was not taken stays between outStart_ and outEnd_, and later frames are added
        // behind it.
        if (r != kMoved) return r;
        outStart_ += static_cast<size_t>(put);
    }
    // Going back to the front lets the next frames reuse the vector's memory.
    outStart_ = outEnd_ = 0;
    return kMoved;
}

void StreamWebSocketClient::StartRequest()
{
    uint8_t nonce[16];
    if (!HostNet_RandomBytes(nonce, sizeof nonce)) {
        Fail("Socket(%d): Error opening WebSocket connection (error code %u)\n", 0);
        return;
    }
    // Sixteen bytes encode to 24 characters, which with the terminator fit in 32.
    char encoded[32];
    Base64_Encode(nonce, sizeof nonce, encoded, sizeof encoded);
    key_ = encoded;
    std::string host = url_.bracketed ? "[" + url_.host + "]" : url_.host;
    // The port is named only when it is not the scheme's default: ws on 8080 adds ":8080" and wss
    // on 443 adds nothing.
    if (url_.port != (url_.secure != 0 ? 443 : 80)) host += ":" + std::to_string(url_.port);
    std::string request = "GET " + url_.path + " HTTP/1.1\r\nHost: " + host +
                          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key_ +
                          "\r\nSec-WebSocket-Version: 13\r\nUser-Agent: " + kUserAgent + "\r\n";
    if (!protocol_.empty()) request += "Sec-WebSocket-Protocol: " + protocol_ + "\r\n";
    request += "\r\n";
    QueueBytes(request.data(), request.size());
    // Nothing is written yet; the next step flushes the request.
    phase_ = kSendingRequest;
}

// Handles a complete response header: true when the upgrade went through.
bool StreamWebSocketClient::TakeResponse()
{
    const size_t end = head_.find("\r\n\r\n");
    Response response;
    // end + 2 keeps the last header's line break and drops the blank line.
    if (!ParseResponse(head_.substr(0, end + 2), &response)) {
        Fail("Socket(%d): Error getting response status code (error code %u)\n", 0);
        return false;
    }
    const std::string after = head_.substr(end + 4);
    // 101 is HTTP's "Switching Protocols". With any other status the connection stays open a
    // little longer, so that the server's explanation can be logged.
    if (response.status != 101) {
        DebugConsole.Output("Socket(%d): Bad HTTP response code from server (%u)\n", socketId_,
                            static_cast<uint32_t>(response.status));
        body_ = after.substr(0, kMostRefusalBody);
        bodyExpected_ = response.contentLength;
        phase_ = kReadingRefusal;
        return false;
    }
    // The accept value is derived from the key sent, so a match shows that the server answered
    // this very request. It is compared exactly, the other two without regard to case.
    if (Lower(response.upgrade) != "websocket" || !HasToken(response.connection, "upgrade") ||
        response.accept != WebSocket_AcceptValue(key_)) {
        Fail("Socket(%d): WebSocket upgrade failed (error code %u)\n", 0);
        return false;
    }
    // Frames may follow the header in the same read.
    if (!after.empty()) decoder_.Feed(reinterpret_cast<const uint8_t*>(after.data()), after.size());
    // Swapping with an empty string gives the memory back, which clear() need not do.
    std::string().swap(head_);
    DebugConsole.Output("Socket(%d): WebSocket connection established\n", socketId_);
    phase_ = kOpen;
    return true;
}

void StreamWebSocketClient::LogRefusal()
{
    size_t at = 0;
    while (at < body_.size()) {
        size_t lf = body_.find('\n', at);
        // A last line without a line feed is still logged, and a final line feed adds no empty
        // line: "a\r\nb\n" gives "a" and "b".
        if (lf == std::string::npos) lf = body_.size();
        std::string line = body_.substr(at, lf - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        DebugConsole.Output("Socket(%d): %s\n", socketId_, line.c_str());
        at = lf + 1;
    }
    CloseSocket();
    phase_ = kOver;
}

// True asks Advance to go on. False means either that the opening is over or that it waits, and
// then wanted_ has been set to what WaitForConnection should poll for.
bool StreamWebSocketClient::StepOpening()
{
    switch (phase_) {
    case kConnectingSocket: {
        hostnet::PollItem item{handle_, hostnet::kWantWrite, 0};
        if (hostnet::Poll(&item, 1, 0) <= 0) {
            wanted_ = hostnet::kWantWrite;
            return false;
        }
        // A socket turns writable when its connect ends, whether it succeeded or not, so the
        // pending error has to tell which.
        int32_t code = 0;
        if (!hostnet::PendingError(handle_, &code)) code = hostnet::LastError();
        if (code != 0) {
            Fail("Socket(%d): WebSocket connection failed (error code %u)\n", static_cast<uint32_t>(code));
            return false;
        }
        if (url_.secure != 0) {
            tls_ = std::make_unique<hostnet::TlsStream>();
            std::string error;
            if (!tls_->Begin(handle_, url_.host, &error)) {
                DebugConsole.Output("Socket(%d): TLS: %s\n", socketId_, error.c_str());
                Fail("Socket(%d): WebSocket connection failed (error code %u)\n", 0);
                return false;
            }
            phase_ = kTlsHandshake;
        } else {
            StartRequest();
        }
        // Also right when StartRequest failed: Advance looks at phase_ before it takes another
        // step.
        return true;
    }
    case kTlsHandshake: {
        std::string error;
        switch (tls_->Handshake(&error)) {
        case hostnet::TlsStream::kDone: StartRequest(); return true;
        case hostnet::TlsStream::kWantRead: wanted_ = hostnet::kWantRead; return false;
        case hostnet::TlsStream::kWantWrite: wanted_ = hostnet::kWantWrite; return false;
        default:
            DebugConsole.Output("Socket(%d): TLS: %s\n", socketId_, error.c_str());
            Fail("Socket(%d): WebSocket connection failed (error code %u)\n", 0);
            return false;
        }
    }
    case kSendingRequest: {
        // Goes on from outStart_, so a request sent in parts is not repeated.
        const Io r = Flush();
        if (r == kWouldBlock) {
            wanted_ = hostnet::kWantWrite;
            return false;
        }
        if (r == kEnded) {
            Fail("Socket(%d): Error opening WebSocket connection (error code %u)\n",
                 static_cast<uint32_t>(hostnet::LastError()));
            return false;
        }
        phase_ = kAwaitingResponse;
        return true;
    }
    case kAwaitingResponse: {
        char chunk[4096];
        int32_t got = 0;
        const Io r = ReadSome(reinterpret_cast<uint8_t*>(chunk), sizeof chunk, &got);
        if (r == kWouldBlock) {
            wanted_ = hostnet::kWantRead;
            return false;
        }
        if (r == kEnded) {
            Fail("Socket(%d): Bad response (error code %u)\n", static_cast<uint32_t>(hostnet::LastError()));
            return false;
        }
        // Look for the blank line only where it can have newly appeared.
        const size_t from = head_.size() < 3 ? 0 : head_.size() - 3;
        head_.append(chunk, static_cast<size_t>(got));
        const size_t end = head_.find("\r\n\r\n", from);
        if (end == std::string::npos) {
            if (head_.size() > kMostResponseHeader) {
                Fail("Socket(%d): Bad response (error code %u)\n", 0);
                return false;
            }
            return true;
        }
        // The last chunk can complete a header that is too long: with 16384 bytes held, 4096 more
        // may put its end at 18000.
        if (end > kMostResponseHeader) {
            Fail("Socket(%d): Bad response (error code %u)\n", 0);
            return false;
        }
        TakeResponse();
        // After a refusal the phase is kReadingRefusal, so the steps go on to read the body; after
        // success Advance stops by itself at kOpen.
        return phase_ != kOver;
    }
    case kReadingRefusal: {
        // Tested before reading, because the body may have come with the header and a server that
        // keeps the connection open would send nothing more. With a Content-Length of 10 and 14
        // bytes held, 10 are logged.
        if (bodyExpected_ >= 0 && static_cast<int64_t>(body_.size()) >= std::min<int64_t>(bodyExpected_, kMostRefusalBody)) {
            body_.resize(static_cast<size_t>(std::min<int64_t>(bodyExpected_, static_cast<int64_t>(body_.size()))));
            LogRefusal();
            return false;
        }
        char chunk[4096];
        int32_t got = 0;
        const Io r = ReadSome(reinterpret_cast<uint8_t*>(chunk), sizeof chunk, &got);
        if (r == kWouldBlock) {
            wanted_ = hostnet::kWantRead;
            return false;
        }
        if (r == kEnded || body_.size() >= kMostRefusalBody) {
            LogRefusal();
            return false;
        }
        // Cut so that body_ cannot grow past kMostRefusalBody.
        body_.append(chunk, std::min(static_cast<size_t>(got), kMostRefusalBody - body_.size()));
        return true;
    }
    default:
        return false;
    }
}

void StreamWebSocketClient::Advance()
{
    // The phase is tested before each step, so calls after the opening has ended do nothing.
    while (phase_ != kOpen && phase_ != kOver && StepOpening()) {
    }
}

int32_t StreamWebSocketClient::GetStatus()
{
    Advance();
    // While a refusal's body is being read this still says kConnecting. After a later loss it goes
    // on saying kConnected, and IsClosed tells the difference.
    return phase_ == kOpen ? kConnected : phase_ == kOver ? kFailed : kConnecting;
}

int32_t StreamWebSocketClient::WaitForConnection(int32_t milliseconds)
{
    const int64_t deadline = Network_NowMicroseconds() + static_cast<int64_t>(milliseconds) * 1000;
    for (;;) {
        // Asked before the clock, so even a wait of 0 moves the opening on once.
        const int32_t status = GetStatus();
        if (status != kConnecting) return status;
        int32_t wait = -1;
        if (milliseconds >= 0) {
            const int64_t left = deadline - Network_NowMicroseconds();
            if (left <= 0) return kConnecting;
            // Rounded up: with 999 microseconds left, rounding down would poll with 0 and spin
            // until the deadline. 1500 becomes 2 milliseconds.
            wait = static_cast<int32_t>((left + 999) / 1000);
        }
        hostnet::PollItem item{handle_, wanted_, 0};
        // An interrupted or timed-out poll just goes round again, and the deadline test above ends
        // the wait.
        if (hostnet::Poll(&item, 1, wait) < 0 && hostnet::LastError() != hostnet::kWSAEINTR) {
            Fail("Socket(%d): WebSocket connection failed (error code %u)\n", static_cast<uint32_t>(hostnet::LastError()));
            return kFailed;
        }
    }
}

bool StreamWebSocketClient::Send(const void* head, int32_t headLength, const void* bytes, int32_t length, bool text)
{
    if (closed_) {
        DebugConsole.Output("Attempted to send packet on closed WebSocket\n");
        return false;
    }
    // Negative lengths must stop here, since as size_t they would become huge.
    if (phase_ != kOpen || length < 0 || headLength < 0) return false;
    if (!QueueFrame(text ? kWsText : kWsBinary, head, static_cast<size_t>(headLength), bytes,
                    static_cast<size_t>(length))) {
        return false;
    }
    // A socket that is merely full counts as success: the frame stays queued, so true means
    // accepted, not delivered.
    if (Flush() == kEnded) {
        LoseConnection();
        return false;
    }
    return true;
}

bool StreamWebSocketClient::Receive(const uint8_t** bytes, int32_t* length, bool* text)
{
    if (phase_ != kOpen || closed_) return false;
    // Sends what an earlier Send had to leave behind, so a caller that only sends must still call
    // Receive.
    if (Flush() == kEnded) {
        LoseConnection();
        return false;
    }
    for (;;) {
        // Decodes before reading, since one read may have brought several messages, or frames
        // along with the upgrade response. Reading first could leave a finished message waiting
        // for bytes that never come.
        const WebSocketClientDecoder::Step step = decoder_.Next(&replies_);
        if (!replies_.empty()) {  // pongs and the close's echo
            QueueBytes(replies_.data(), replies_.size());
            replies_.clear();
            Flush();
        }
        switch (step) {
        case WebSocketClientDecoder::kMessage:
            *bytes = decoder_.Message();
            *length = static_cast<int32_t>(decoder_.MessageLength());
            *text = decoder_.MessageIsText();
            // The bytes belong to decoder_ and stay there until the next call.
            return true;
        case WebSocketClientDecoder::kClosed:
            LoseConnection();
            return false;
        case WebSocketClientDecoder::kBroken: {
            DebugConsole.Output("Socket(%d): WebSocket stream broken (%s), closing.\n", socketId_, decoder_.Fault());
            static const uint8_t kProtocolError[2] = {0x03, 0xEA};
            // 0x03EA is close code 1002, "protocol error"; it is sent for every kind of fault, the
            // size limit included.
            QueueFrame(kWsClose, kProtocolError, 2);
            Flush();
            // Set directly rather than through LoseConnection, so that the fault is logged once
            // and not also as a lost connection.
            closed_ = true;
            return false;
        }
        default:
            break;
        }
        int32_t got = 0;
        const Io r = ReadSome(decoder_.WriteArea(kReadStep), kReadStep, &got);
        // Commit must follow WriteArea with the true count; got is 0 when nothing was read, so the
        // spare room is not taken for data.
        decoder_.Commit(static_cast<size_t>(got));
        // No whole message yet; closed_ stays false, which lets the caller tell this from the end
        // of the connection.
        if (r == kWouldBlock) return false;
        if (r == kEnded) {
            LoseConnection();
            return false;
        }
    }
}

}  // namespace

WebSocketClient* WebSocketClient_Create(int32_t socketId, const WebSocketURL& url, const char* protocol,
                                        int64_t messageLimit)
{
    // The caller owns the client and deletes it through the base class. It is returned even when
    // the connect failed at once, so the status has to be asked.
    return new StreamWebSocketClient(socketId, url, protocol, messageLimit);
}
