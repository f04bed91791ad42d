// Taking ws and wss URLs apart: scheme, host, port and path, and the
// malformed forms that must be refused rather than read past their end.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Files/Networking/WebSocket_URL.h"

namespace {

struct ParsedUrlCase {
    const char* url;
    bool defaultSecure;
    uint32_t secure;
    const char* host;
    bool bracketed;
    uint16_t port;
    const char* path;
};

TEST(WebSocketURL, WellFormedURLsGiveTheirParts)
{
    const ParsedUrlCase cases[] = {
        {"ws://example.com:8080/chat", false, 0, "example.com", false, 8080, "/chat"},
        {"wss://[::1]", false, 1, "::1", true, 443, "/"},
        {"wss://[::1]:9000/a/b?c=d", false, 1, "::1", true, 9000, "/a/b?c=d"},
        {"ws://example.com:8080", true, 0, "example.com", false, 8080, "/"},
        {"example.com:8080", false, 0, "example.com", false, 8080, "/"},
        {"example.com", true, 1, "example.com", false, 443, "/"},
        {"example.com", false, 0, "example.com", false, 80, "/"},
        {"wss://example.com", false, 1, "example.com", false, 443, "/"},
        {"ws://example.com/", true, 0, "example.com", false, 80, "/"},
        {"ws:///example.com/p", false, 0, "example.com", false, 80, "/p"},
        {"127.0.0.1:65535/x", false, 0, "127.0.0.1", false, 65535, "/x"},
        {"ws://h:0", false, 0, "h", false, 0, "/"},
        // Leading zeros make a long run whose value still fits.
        {"ws://h:0000000000000000000000080/z", false, 0, "h", false, 80, "/z"},
    };
    for (const ParsedUrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        const WebSocketURL u = WebSocket_ParseURL(c.url, c.defaultSecure);
        EXPECT_EQ(u.secure, c.secure);
        EXPECT_EQ(u.host, c.host);
        EXPECT_EQ(u.bracketed, c.bracketed);
        EXPECT_EQ(u.port, c.port);
        EXPECT_EQ(u.path, c.path);
    }
}

TEST(WebSocketURL, MalformedURLsAreRefusedWithTheirText)
{
    const char* cases[] = {
        "",
        "ws://",
        "ws://:80/",
        "ws://host:/chat",        // a colon without digits
        "ws://host:",
        "http://host/",           // neither ws nor wss
        "WS://host/",
        "wsss://host/",
        "ws://host:80x",          // a remainder that is not a path
        "ws://[::1]x",
        "ws://[::1]:443?q",
        "ws://[::1",              // a bracket that never closes
        "[",
        "ws://[]:80/",
        "host:65536",
        "host:4294967376",        // 2^32 + 80: would wrap to 80 in 32 bits
        "host:99999999999999999999999999999/",
        "ws:/",
    };
    for (const char* url : cases) {
        SCOPED_TRACE(url);
        try {
            WebSocket_ParseURL(url, false);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid WebSocket URL '" + std::string(url) + "'");
        }
    }
}

}  // namespace
