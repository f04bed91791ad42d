#pragma once
// HTTP and HTTPS transfers for the engine's request threads: one blocking
// transfer per call, on the calling thread. The engine sees only this
// interface; the transfer library stays inside the host layer.
//
// Peer and host checks are always on; the extra certificates of
// host/net/Trust.h are trusted beside the system's. Only http and https are spoken, also when
// following redirects. A shared cookie store serves every transfer that does
// not bring a "Cookie" header of its own. Characters a URL may not carry
// (spaces, quotes, angle brackets, bytes above 0x7F, ...) in its path, query
// or fragment are sent as %XX.

#include <cstddef>
#include <cstdint>
#include <string>

struct HostHttpRequest {
    std::string url;
    std::string method;        // "GET", "POST" or another token
    std::string headerLines;   // "Name: value\r\n" per header
    const uint8_t* body = nullptr;
    size_t bodyLength = 0;
    bool hasBody = false;
    bool noCookies = false;    // the cookie store is neither read nor filled
    long connectTimeoutMs = 60000;
    // Moving less than a byte a second for this long fails the transfer.
    long stallSeconds = 60;
};

// What a transfer reports, on the transfer's thread, as the response comes.
class HostHttpSink {
public:
    virtual ~HostHttpSink() = default;
    // Only the answer is reported: not interim responses, nor redirects that
    // are followed. OnStatusLine comes first: headers reported before it
    // (of a response taken for the answer that was followed after all) are
    // to be forgotten.
    virtual void OnStatusLine() = 0;
    // One "Name: value" header line of the answer.
    virtual void OnHeader(const std::string& name, const std::string& value) = 0;
    // The answer's headers are complete. contentLength is -1 when it gives
    // none.
    virtual void OnHeadersDone(int status, int64_t contentLength) = 0;
    // Body bytes; false stops the transfer (it then fails).
    virtual bool OnBody(const uint8_t* data, size_t size) = 0;
    // Polled while the transfer runs; true stops it (it then fails).
    virtual bool ShouldStop() = 0;
};

// Runs the transfer. True when the whole response was read; otherwise
// *error (when given) says why, in the library's words.
bool HostHttp_Perform(const HostHttpRequest& request, HostHttpSink& sink, std::string* error);
