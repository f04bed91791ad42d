/*
 * Runs a TLS client session over a socket handle that the caller opened and still owns. Begin
 * builds the context and session and fixes which host the certificate must name; Handshake is then
 * repeated until it returns kDone, after which Read and Write move data. A step that cannot finish
 * returns kWantRead or kWantWrite, and the caller waits on the socket before repeating it.
 * OpenSSL's per-thread error queue is shared by these steps, so they clear it before calling the
 * library.
 */
#include "host/net/TlsStream.h"

#include <arpa/inet.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "host/net/Trust.h"

namespace hostnet {

struct TlsStream::Session {
    SSL_CTX* context = nullptr;
    SSL* ssl = nullptr;
    // SSL_set_fd leaves the descriptor open when the session is freed, so the socket must be
    // closed separately.
    ~Session()
    {
        if (ssl != nullptr) SSL_free(ssl);
        if (context != nullptr) SSL_CTX_free(context);
    }
};

namespace {

// Empties the calling thread's OpenSSL queue, oldest error first, joined by "; ". The fallback is
// used only when nothing was queued.
std::string QueuedErrors(const char* fallback)
{
    std::string text;
    char line[256];
    while (const unsigned long code = ERR_get_error()) {
        ERR_error_string_n(code, line, sizeof line);
        if (!text.empty()) text += "; ";
        text += line;
    }
    return text.empty() ? fallback : text;
}

bool IsAddress(const std::string& host)
{
    unsigned char scratch[16];
    return inet_pton(AF_INET, host.c_str(), scratch) == 1 || inet_pton(AF_INET6, host.c_str(), scratch) == 1;
}

}  // namespace

TlsStream::TlsStream() = default;
TlsStream::~TlsStream() = default;

bool TlsStream::Begin(int64_t handle, const std::string& host, std::string* error)
{
    ERR_clear_error();
    auto session = std::make_unique<Session>();
    session->context = SSL_CTX_new(TLS_client_method());
    if (session->context == nullptr) {
        *error = QueuedErrors("no TLS context");
        return false;
    }
    SSL_CTX_set_min_proto_version(session->context, TLS1_2_VERSION);
    SSL_CTX_set_verify(session->context, SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_set_default_verify_paths(session->context) != 1) ERR_clear_error();  // an empty store still works with the extra file
    const std::string extra = HostNet_ExtraCAFile();
    if (!extra.empty() && SSL_CTX_load_verify_locations(session->context, extra.c_str(), nullptr) != 1) {
        *error = "cannot read the extra CA file '" + extra + "': " + QueuedErrors("unreadable");
        return false;
    }
    session->ssl = SSL_new(session->context);
    if (session->ssl == nullptr || SSL_set_fd(session->ssl, static_cast<int>(handle)) != 1) {
        *error = QueuedErrors("no TLS session");
        return false;
    }
    // Partial writes let Write return kDone after one record: of 40000 bytes it may report 16384,
    // and the caller sends the rest. A retry after a want result may pass a different buffer
    // address, but must offer the same bytes.
    SSL_set_mode(session->ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    bool named;
    if (IsAddress(host)) {
        // Server name indication carries names only; an address is checked
        // against the certificate's IP entries.
        named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(session->ssl), host.c_str()) == 1;
    } else {
        // The first call tells the server which name is wanted; only the second makes verification
        // compare the certificate with it.
        named = SSL_set_tlsext_host_name(session->ssl, host.c_str()) == 1 && SSL_set1_host(session->ssl, host.c_str()) == 1;
    }
    if (!named) {
        *error = "cannot check the certificate against '" + host + "': " + QueuedErrors("refused");
        return false;
    }
    SSL_set_connect_state(session->ssl);
    // Stored only once every step succeeded, so a failed Begin leaves the previous session_ as it
    // was.
    session_ = std::move(session);
    return true;
}

TlsStream::Result TlsStream::Handshake(std::string* error)
{
    if (!session_) return kFailed;
    // SSL_get_error also looks at the queue, so a stale entry could turn a plain want-read into a
    // failure.
    ERR_clear_error();
    const int r = SSL_do_handshake(session_->ssl);
    if (r == 1) return kDone;
    switch (SSL_get_error(session_->ssl, r)) {
    case SSL_ERROR_WANT_READ: return kWantRead;
    case SSL_ERROR_WANT_WRITE: return kWantWrite;
    default: break;
    }
    const long verified = SSL_get_verify_result(session_->ssl);
    *error = verified != X509_V_OK ? std::string("certificate verify failed: ") +
                                         X509_verify_cert_error_string(verified)
                                   : QueuedErrors("the handshake failed");
    return kFailed;
}

TlsStream::Result TlsStream::Read(void* buffer, int32_t count, int32_t* moved)
{
    *moved = 0;
    if (!session_) return kFailed;
    ERR_clear_error();
    size_t got = 0;
    if (SSL_read_ex(session_->ssl, buffer, count < 0 ? 0 : static_cast<size_t>(count), &got) == 1) {
        *moved = static_cast<int32_t>(got);
        return kDone;
    }
    switch (SSL_get_error(session_->ssl, 0)) {
    // Either direction can come back from either call, since TLS may have to send protocol
    // messages while reading.
    case SSL_ERROR_WANT_READ: return kWantRead;
    case SSL_ERROR_WANT_WRITE: return kWantWrite;
    // The peer sent its closing alert; a connection that ends without one gives kFailed instead.
    case SSL_ERROR_ZERO_RETURN: return kClosed;
    default: return kFailed;
    }
}

TlsStream::Result TlsStream::Write(const void* bytes, int32_t count, int32_t* moved)
{
    *moved = 0;
    if (!session_) return kFailed;
    ERR_clear_error();
    size_t put = 0;
    if (SSL_write_ex(session_->ssl, bytes, count < 0 ? 0 : static_cast<size_t>(count), &put) == 1) {
        *moved = static_cast<int32_t>(put);
        return kDone;
    }
    switch (SSL_get_error(session_->ssl, 0)) {
    case SSL_ERROR_WANT_READ: return kWantRead;
    case SSL_ERROR_WANT_WRITE: return kWantWrite;
    case SSL_ERROR_ZERO_RETURN: return kClosed;
    default: return kFailed;
    }
}

void TlsStream::Close()
{
    if (!session_) return;
    ERR_clear_error();
    // The result is ignored, and the session stays allocated until destruction or the next
    // successful Begin.
    SSL_shutdown(session_->ssl);
    ERR_clear_error();
}

}  // namespace hostnet
