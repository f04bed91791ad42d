#pragma once
// The live-wallpaper host link: one TCP connection from the game to the host
// program on this machine. Each packet is a 4-byte little-endian length and
// that many bytes of JSON text, both ways. The link pings every 10 seconds,
// reconnects when a ping cannot be sent, and hands each packet from the host
// to the wallpaper configuration (engine/wallpaper/Wallpaper_Config.h).
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

class zqSocket;

class NetworkManager {
public:
    static constexpr int32_t kHostPort = 38183;
    static constexpr uint32_t kBufferSize = 65536;
    static constexpr int64_t kPingInterval = 10000000;  // microseconds
    // A packet longer than this is taken for a broken stream, not buffered.
    static constexpr int32_t kLongestPacket = 16 << 20;

    explicit NetworkManager(int32_t port) : port_(port) {}
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // Makes sure a socket exists and its connect has started.
    void Connect();
    // Once per frame: the ping when it is due, then whatever the host sent.
    void Process();
    // One packet; -1 without a socket, else the socket send's result.
    int32_t Send(const char* text, int32_t length);
    // One packet from the host; false when it is malformed, and the
    // connection should go.
    bool HandleMessage(const char* text);

    bool HasSocket() const { return socket_ != nullptr; }

private:
    void DropSocket();
    void ReadPackets();

    zqSocket* socket_ = nullptr;
    int64_t lastPing_ = 0;
    std::string host_ = "127.0.0.1";  // the link never leaves this machine
    int32_t port_;
    // Bytes of a packet that has not arrived whole yet stay here from one
    // frame to the next.
    std::vector<uint8_t> pending_;
};

// Creates the link (port 38183) and starts connecting, in live-wallpaper mode
// only; a second call does nothing.
void NetworkManager_Start();
// The same on a port of the caller's choosing, in any mode (tests).
void NetworkManager_StartOnPort(int32_t port);
// The link, or null when there is none.
NetworkManager* NetworkManager_Get();
// Drops the link (tests, shutdown).
void NetworkManager_Stop();
