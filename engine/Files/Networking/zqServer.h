#pragma once
// The engine's server: a listening record and the connections it accepted,
// serviced once per frame. Stream servers greet, log in and (kind 6) upgrade
// WebSocket clients; datagram servers hand on every datagram.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Networking/zqSocket.h"

class zqServer {
public:
    static constexpr int32_t kReceiveBufferStart = 65536;
    static constexpr int32_t kReceiveBufferGrowth = 32768;
    static constexpr int32_t kServerBufferSize = 131072;
    static constexpr int32_t kBacklog = 5;

    explicit zqServer(bool raw);
    ~zqServer();
    zqServer(const zqServer&) = delete;
    zqServer& operator=(const zqServer&) = delete;

    // bindLoopback keeps the listener on 127.0.0.1 (the debugger's server,
    // which runs what is sent to it); the game's servers bind every interface.
    int32_t Open(int32_t kind, int32_t port, int32_t maximumClients, bool debugger, bool bindLoopback = false);
    void SetId(int32_t id);
    void Process();
    // Waits up to milliseconds for a connection or data; true when some came.
    bool Wait(int32_t milliseconds);
    void HandlePacket(zqSocket* connection, const uint8_t* bytes, int32_t length, int32_t messageType);
    bool RemoveClient(zqSocket* connection);
    void Destroy();

    zqSocket* listener = nullptr;
    SocketSet* clients = nullptr;
    std::vector<uint8_t> receiveBuffer;
    int32_t bufferSize = kServerBufferSize;
    int32_t serverId = 0;
    bool raw = false;
    int32_t kind = 0;
    int32_t maximumClients = 1014;
    int32_t clientCount = 0;

private:
    void ServiceStream();
    void ServiceDatagrams();
    void AcceptOne();
    void Refuse(zqSocket* connection);
    void Disconnect(zqSocket* connection);
    void Drop(zqSocket* connection);
    bool HandleWebSocketUpgrade(zqSocket* connection, const uint8_t* bytes, int32_t length);
    void CloseStalledLogins();
};

// The RFC 6455 accept value of a Sec-WebSocket-Key.
std::string WebSocket_AcceptValue(const std::string& key);
