#pragma once
// The address a ws or wss socket connects to, taken apart from the script's URL.

#include <cstdint>
#include <string>

struct WebSocketURL {
    uint32_t secure = 0;     // 0 for ws, 1 for wss
    std::string host;        // without brackets
    bool bracketed = false;  // written in brackets: an IPv6 address
    uint16_t port = 80;
    std::string path = "/";
};

// Throws std::invalid_argument with "Invalid WebSocket URL '<url>'" on a
// malformed URL; defaultSecure applies when the URL names no scheme.
WebSocketURL WebSocket_ParseURL(const std::string& url, bool defaultSecure);
