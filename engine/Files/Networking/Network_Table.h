#pragma once
// The socket table: the 1024 slots whose indices are the socket ids scripts
// see, its lock "SocketMutex", and the networking async events.

#include <cstdint>

class zqSocket;
class zqServer;

constexpr int32_t kSocketSlots = 1024;
constexpr int32_t kNetworkEventSubkind = 68;

struct SocketSlot {
    uint8_t inUse = 0;
    zqSocket* socket = nullptr;
    zqServer* server = nullptr;
    zqServer* owningServer = nullptr;
};
extern SocketSlot g_SocketSlots[kSocketSlots];

// "SocketMutex", re-entrant, created on first use.
void SocketMutex_Enter();
void SocketMutex_Leave();
class SocketMutexGuard {
public:
    SocketMutexGuard() { SocketMutex_Enter(); }
    ~SocketMutexGuard() { SocketMutex_Leave(); }
    SocketMutexGuard(const SocketMutexGuard&) = delete;
    SocketMutexGuard& operator=(const SocketMutexGuard&) = delete;
};

int32_t Socket_AllocSlot();
int32_t FreeSocket(zqSocket* socket);
void Socket_DestroyAt(int32_t index);

void Network_PostServerEvent(int32_t serverId, int32_t socketId, int32_t port, int32_t otherPort, const char* address,
                             bool connected);
// messageType < 0: none.
void Network_PostDataEvent(int32_t socketId, int32_t bufferIndex, int32_t size, int32_t messageType);
void Network_PostConnectResult(int32_t socketId, bool succeeded);
double Network_SendUdp(int32_t socketId, const char* host, int32_t port, int32_t bufferIndex, int32_t size,
                       bool framed, const char* name);

// The connect behind the connect built-ins: 0 done or under way, else < 0.
int32_t ConnectWrap(zqSocket* socket, const char* host, int32_t port, bool handshake);
void Network_PollServers();
