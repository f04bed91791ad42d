#pragma once
// TLS over a connected, non-blocking stream socket of this layer, for the
// WebSocket client. The peer's certificate is always verified against the
// system's trust store and the extra file of host/net/Trust.h, and it must
// name the host the caller asked for; nothing turns the checks off. No
// OpenSSL type leaks from here. One thread at a time per stream.

#include <cstdint>
#include <memory>
#include <string>

namespace hostnet {

class TlsStream {
public:
    // What a step did: kDone (or bytes moved), or what the socket must become
    // ready for before the step is tried again, or the end.
    enum Result : int32_t { kDone = 0, kWantRead = 1, kWantWrite = 2, kClosed = 3, kFailed = 4 };

    TlsStream();
    ~TlsStream();
    TlsStream(const TlsStream&) = delete;
    TlsStream& operator=(const TlsStream&) = delete;

    // Sets up the session on the handle for `host` (a name, or an IPv4 or
    // IPv6 address without brackets); false with *error set when it cannot.
    bool Begin(int64_t handle, const std::string& host, std::string* error);
    // One step of the handshake; on kFailed *error says why (a certificate
    // verification failure names the check that failed).
    Result Handshake(std::string* error);
    // Reads up to `count` bytes: kDone with *moved > 0, or why none came.
    Result Read(void* buffer, int32_t count, int32_t* moved);
    // Writes up to `count` bytes: kDone with *moved > 0, or why none went.
    Result Write(const void* bytes, int32_t count, int32_t* moved);
    // Sends the closing alert without waiting for the peer's.
    void Close();

private:
    struct Session;
    std::unique_ptr<Session> session_;
};

}  // namespace hostnet
