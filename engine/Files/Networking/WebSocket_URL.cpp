#include "engine/Files/Networking/WebSocket_URL.h"

#include <stdexcept>

WebSocketURL WebSocket_ParseURL(const std::string& url, bool defaultSecure)
{
    const auto fail = [&url]() { return std::invalid_argument("Invalid WebSocket URL '" + url + "'"); };

    WebSocketURL out;
    out.secure = defaultSecure ? 1 : 0;
    size_t at = 0;
    const size_t colon = url.find(':');
    if (url.size() >= 3 && colon != std::string::npos && url.compare(colon, 3, "://") == 0) {
        const std::string scheme = url.substr(0, colon);
        if (scheme == "ws")
            out.secure = 0;
        else if (scheme == "wss")
            out.secure = 1;
        else
            throw fail();
        at = colon + 1;
        while (at < url.size() && url[at] == '/') ++at;
    }

    if (at < url.size() && url[at] == '[') {
        // An unclosed bracket must not let the host run on to the end.
        const size_t close = url.find(']', at + 1);
        if (close == std::string::npos) throw fail();
        out.host = url.substr(at + 1, close - at - 1);
        out.bracketed = true;
        at = close + 1;
    } else {
        const size_t stop = url.find_first_of(":/", at);
        const size_t end = stop == std::string::npos ? url.size() : stop;
        out.host = url.substr(at, end - at);
        at = end;
    }
    if (out.host.empty()) throw fail();

    if (at < url.size() && url[at] == ':') {
        ++at;
        const size_t digits = at;
        uint32_t port = 0;
        // Stops accumulating once past the largest port, so a long run of
        // digits cannot wrap round to a port that looks valid.
        while (at < url.size() && url[at] >= '0' && url[at] <= '9') {
            if (port <= 65535) port = port * 10 + static_cast<uint32_t>(url[at] - '0');
            ++at;
        }
        if (at == digits || port > 65535) throw fail();
        out.port = static_cast<uint16_t>(port);
    } else {
        out.port = out.secure != 0 ? 443 : 80;
    }

    // Nothing left keeps the default path "/".
    if (at < url.size()) {
        if (url[at] != '/') throw fail();
        out.path = url.substr(at);
    }
    return out;
}
