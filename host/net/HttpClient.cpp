// HTTP transfers over libcurl.

#include "host/net/HttpClient.h"

#include "host/net/Trust.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <strings.h>

#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr const char* kUserAgent = "Corvane HTTP";
constexpr long kMaxRedirects = 10;

// The cookie store every transfer shares; the library asks for the lock
// around each use.
struct SharedCookies {
    CURLSH* share = nullptr;
    std::mutex lock;
};

SharedCookies& Cookies()
{
    static SharedCookies* cookies = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        auto* made = new SharedCookies();
        made->share = curl_share_init();
        curl_share_setopt(made->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(made->share, CURLSHOPT_LOCKFUNC,
                          +[](CURL*, curl_lock_data, curl_lock_access, void* user) {
                              static_cast<SharedCookies*>(user)->lock.lock();
                          });
        curl_share_setopt(made->share, CURLSHOPT_UNLOCKFUNC,
                          +[](CURL*, curl_lock_data, void* user) { static_cast<SharedCookies*>(user)->lock.unlock(); });
        curl_share_setopt(made->share, CURLSHOPT_USERDATA, made);
        return made;
    }();
    return *cookies;
}

struct Transfer {
    CURL* easy;
    HostHttpSink* sink;
    // The response being read, held back until it proves to be the answer.
    std::vector<std::pair<std::string, std::string>> headers;
    bool sawLocation = false;
    bool answered = false; // its headers went to the sink; lines that follow are trailers
};

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

bool IsLocation(std::string_view name)
{
    return name.size() == 8 && strncasecmp(name.data(), "Location", 8) == 0;
}

// Whether the library will follow the response whose headers just ended. It
// follows a 3xx answer that says where to go, up to the redirect limit
// (CURLINFO_REDIRECT_URL tells nothing here: it is set only when redirects
// are not followed).
bool WillFollow(const Transfer& transfer, long status)
{
    if (status / 100 != 3 || !transfer.sawLocation) return false;
    long followed = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_COUNT, &followed);
    return followed < kMaxRedirects;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t length = size * count;
    const std::string_view line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        transfer->headers.clear();
        transfer->sawLocation = false;
        transfer->answered = false;
        return length;
    }
    if (transfer->answered) return length;
    if (Trim(line).empty()) {
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        // Interim answers and redirects that will be followed are not the
        // response the caller waits for.
        if (status / 100 == 1 || WillFollow(*transfer, status)) return length;
        transfer->answered = true;
        transfer->sink->OnStatusLine();
        for (const auto& [name, value] : transfer->headers) transfer->sink->OnHeader(name, value);
        curl_off_t contentLength = -1;
        curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &contentLength);
        transfer->sink->OnHeadersDone(static_cast<int>(status), contentLength);
        return length;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return length;
    const std::string_view name = Trim(line.substr(0, colon));
    if (IsLocation(name)) transfer->sawLocation = true;
    transfer->headers.emplace_back(std::string(name), std::string(Trim(line.substr(colon + 1))));
    return length;
}

size_t OnBodyData(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t length = size * count;
    return transfer->sink->OnBody(reinterpret_cast<const uint8_t*>(data), length) ? length : 0;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(user)->sink->ShouldStop() ? 1 : 0;
}

// Adds the extra certificates to the store the library's defaults filled.
CURLcode AddExtraCA(CURL*, void* sslContext, void* user)
{
    const auto* file = static_cast<const std::string*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (store == nullptr || X509_STORE_load_file(store, file->c_str()) != 1) return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

// Bytes a URL may not carry as they are.
bool IsUnsafe(unsigned char c)
{
    return c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c) != nullptr;
}

// The URL with the unsafe bytes of its path, query and fragment written as
// %XX, as a browser sends what is typed; the scheme and the host are left
// for the parser to judge.
std::string Canonical(const std::string& text)
{
    const size_t scheme = text.find("://");
    if (scheme == std::string::npos) return text;
    const size_t rest = text.find_first_of("/?#", scheme + 3);
    if (rest == std::string::npos) return text;
    std::string out = text.substr(0, rest);
    static const char kHex[] = "0123456789ABCDEF";
    for (size_t i = rest; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!IsUnsafe(c)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        out.push_back('%');
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    return out;
}

// "http://host:443/..." is meant for the TLS port: it goes as https.
bool PrepareUrl(CURLU* url, const std::string& text)
{
    if (curl_url_set(url, CURLUPART_URL, Canonical(text).c_str(), 0) != CURLUE_OK) return false;
    char* scheme = nullptr;
    char* port = nullptr;
    curl_url_get(url, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(url, CURLUPART_PORT, &port, 0);
    const bool toTls = scheme != nullptr && port != nullptr && std::strcmp(scheme, "http") == 0 &&
                       std::strcmp(port, "443") == 0;
    curl_free(scheme);
    curl_free(port);
    if (toTls) curl_url_set(url, CURLUPART_SCHEME, "https", 0);
    return true;
}

curl_slist* HeaderList(const std::string& lines, bool hasBody)
{
    curl_slist* list = nullptr;
    size_t at = 0;
    while (at < lines.size()) {
        size_t end = lines.find("\r\n", at);
        if (end == std::string::npos) end = lines.size();
        if (end > at) list = curl_slist_append(list, lines.substr(at, end - at).c_str());
        at = end + 2;
    }
    // The server answers the body as it comes, without an interim round trip.
    if (hasBody) list = curl_slist_append(list, "Expect:");
    return list;
}

} // namespace

bool HostHttp_Perform(const HostHttpRequest& request, HostHttpSink& sink, std::string* error)
{
    SharedCookies& cookies = Cookies();
    CURL* easy = curl_easy_init();
    CURLU* url = curl_url();
    if (easy == nullptr || url == nullptr) {
        if (error != nullptr) *error = "the transfer could not be set up";
        curl_url_cleanup(url);
        curl_easy_cleanup(easy);
        return false;
    }
    if (!PrepareUrl(url, request.url)) {
        if (error != nullptr) *error = "URL using bad/illegal format or missing URL";
        curl_url_cleanup(url);
        curl_easy_cleanup(easy);
        return false;
    }
    const std::string extraCA = HostNet_ExtraCAFile();
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer{easy, &sink, {}, false, false};
    curl_slist* headers = HeaderList(request.headerLines, request.hasBody);

    curl_easy_setopt(easy, CURLOPT_CURLU, url);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, request.stallSeconds);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!extraCA.empty()) {
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, AddExtraCA);
        curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &extraCA);
    }
    curl_easy_setopt(easy, CURLOPT_SHARE, cookies.share);
    // An empty cookie file turns the cookie engine on without reading one.
    if (!request.noCookies) curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBodyData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);

    if (request.hasBody) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.bodyLength));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body != nullptr ? request.body : reinterpret_cast<const uint8_t*>(""));
        if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
    } else if (request.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (request.method == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }

    const CURLcode code = curl_easy_perform(easy);
    if (code != CURLE_OK && error != nullptr) *error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    curl_url_cleanup(url);
    return code == CURLE_OK;
}
