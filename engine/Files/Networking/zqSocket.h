#pragma once
// The socket record behind every script socket, server listener, accepted
// connection and engine link, with its operating-system operations, the
// framed-packet layer and the connection handshake.

#include <cstdint>
#include <set>
#include <vector>

#include "engine/Files/Networking/WebSocket_URL.h"
#include "host/net/Socket.h"

class WebSocketClient;
class zqServer;

// Socket types as scripts number them.
enum SocketType : int32_t {
    eSocketType_tcp = 0, eSocketType_udp = 1, eSocketType_bluetooth = 2, eSocketType_stream3 = 3,
    eSocketType_datagram4 = 4, eSocketType_datagram5 = 5, eSocketType_ws = 6, eSocketType_wss = 7,
};
inline bool Socket_IsStreamKind(int32_t type) { return type == 0 || type == 3 || type == 6 || type == 7; }
inline bool Socket_IsDatagramKind(int32_t type) { return type == 1 || type == 4 || type == 5; }

// Connection states of records a server accepted.
enum : int32_t { kConnNone = 0, kConnAwaitAnswer = 1, kConnConnected = 2, kConnClosed = 3, kConnAwaitUpgrade = 4 };

// Process-wide settings (network_set_config options 0 and 1).
extern int32_t g_network_connect_timeout;  // milliseconds
extern bool g_network_async_connect;
extern bool g_network_winsock_started;
// Written by every connect and resolve.
extern int32_t g_network_last_error;
// IPv6 interfaces with a link-local address, refreshed by the poll.
extern std::set<uint32_t> g_network_interfaces;

// Bytes owned by a record; grows, never shrinks.
struct SocketBytes {
    std::vector<uint8_t> data;
    int32_t used = 0;
    void Keep(const uint8_t* bytes, int32_t n);
};

class zqSocket {
public:
    zqSocket(int32_t type, int32_t limit);
    // Around an accepted OS socket; withReceiveBuffer gives the 4 KiB area.
    zqSocket(int32_t type, int32_t limit, int64_t accepted, bool withReceiveBuffer);
    ~zqSocket();
    zqSocket(const zqSocket&) = delete;
    zqSocket& operator=(const zqSocket&) = delete;

    int32_t Init() { return 0; }
    void AllocReceiveBuffer(int32_t size);
    void ReleaseResources();
    void Destroy();

    int32_t Create();
    int32_t Bind(const hostnet::Address& address);
    int32_t Listen(int backlog);
    int64_t Accept();
    int32_t Connect(const char* host, int32_t port);
    int32_t CheckConnect();
    void Close();
    int32_t Send(const void* bytes, int32_t count);
    int32_t Receive(void* buffer, int32_t count, uint32_t flags);
    int32_t SendTo(const char* host, int32_t port, const void* bytes, int32_t count);
    int32_t ReceiveFrom(void* buffer, int32_t count, uint32_t flags, const char** senderText, int32_t* senderPort);
    int32_t BytesAvailable();
    int32_t SetTimeouts(uint32_t receiveMs, uint32_t sendMs);
    int32_t SetLinger();
    void ReadPeerAddress();
    int32_t Broadcast(int32_t port, const void* bytes, int32_t count);
    void SetMulticast(bool on);
    void SyncMulticastGroups(const std::set<uint32_t>& target);

    // Framed packets and the handshake.
    int32_t ReadExact(uint8_t* buffer, int32_t n);
    bool UnpackQVS(const uint8_t** cursor, const uint8_t** end, const uint8_t** piece, int32_t* pieceLength);
    bool UnpackWebSocketFrames(const uint8_t** cursor, const uint8_t** end, const uint8_t** message,
                               int32_t* messageLength, bool* text);
    int32_t SendPacket(const void* payload, int32_t n);
    int32_t SendDatagram(const char* host, int32_t port, const void* payload, int32_t n, bool framed);
    int32_t SendWebSocket(const void* payload, int32_t n, bool framed, bool text);

    // The client of a ws or wss socket, made for the URL the connect gave.
    void StartWebSocketClient();
    void DeleteWebSocketClient();

    // Per-frame progress (the poll).
    void UpdateConnection();
    bool ReceiveStream(zqServer* server);
    void ReceiveDatagrams();
    void DeliverData(int32_t length, const uint8_t* bytes, int32_t messageType);

    int64_t osSocket = hostnet::kNoSocket;
    int32_t type = 0;
    uint32_t callFlags = 0;
    hostnet::Address peerAddress{};
    int32_t connectionState = kConnNone;
    bool debuggerConnection = false;
    bool connectPending = false;
    bool webSocketConnectPending = false;
    bool handshakeWanted = false;
    bool handshakeEnabled = false;
    bool handshakeRunning = false;
    bool reliable = false;
    bool raw = false;
    bool multicast = false;
    bool broadcastEnabled = false;
    // Set when the peer sent what leaves the stream out of step (a broken
    // WebSocket frame, a message over the limit): the next read answers
    // "gone" so that the owner's disconnection path frees the connection.
    bool streamBroken = false;
    // Set by the server when a login or upgrade fails inside a read: the
    // read stops and the server frees the connection once it returns.
    bool dropPending = false;
    int32_t handshakeState = 0;
    int64_t handshakeStepStart = 0;
    int64_t connectStart = 0;
    int32_t serverBuffer = -1;  // buffer index of the server's grow buffer, -1 for none
    std::vector<uint8_t> receiveBuffer;
    std::vector<uint8_t> sendBuffer;
    std::vector<uint8_t> eventBuffer;
    SocketBytes leftover;
    int32_t skip = 0;
    SocketBytes frameLeftover;
    int32_t frameSkip = 0;
    int32_t socketId = 0;
    char addressText[64] = {};
    int32_t port = 0;
    int32_t otherPort = 0;
    uint32_t receiveTimeout = 120;
    uint32_t sendTimeout = 120;
    char* webSocketProtocol = nullptr;
    WebSocketURL webSocketUrl;
    WebSocketClient* webSocketClient = nullptr;
    int32_t messageLimit = 0;
    zqServer* owningServer = nullptr;
    std::vector<uint8_t> message;
    int32_t messageLength = 0;
    bool messageIsText = false;
    std::set<uint32_t> joinedInterfaces;

private:
    // The combined bytes of a leftover and new data while a split runs.
    std::vector<uint8_t> combined_;
    std::vector<uint8_t> combinedFrames_;
};

// The client side of the handshake: 0 failed, 1 in progress, 2 done.
int32_t ProcessQVSHandshake(zqSocket* socket);
// One unfragmented RFC 6455 frame; false (with *size the room needed) when
// the output is too small.
bool WebSocket_EncodeFrame(uint8_t* output, int32_t* size, const void* bytes, int32_t length, bool masked, bool text);
void Network_HexDump(const void* bytes, int32_t n);

int32_t Network_Startup();
bool Network_RefreshInterfaces();
// A resolved address, or false (g_network_last_error holds the resolver's code).
bool Network_Resolve(const char* host, hostnet::Address* out);
bool Network_AddressToText(const hostnet::Address& address, char* text, int32_t size);
// Resolves and converts into a new 64-character text (delete[]); null on failure.
char* Network_ResolveToText(const char* host);
void Network_LogSocketError();
bool Network_IsWindows8OrNewer();
int32_t Network_IsConnected();

// The 1024-record set servers wait on.
class SocketSet {
public:
    static constexpr int32_t kCapacity = 1024;
    enum Kind { kRead = 0, kWrite = 1, kError = 2 };
    void Clear();
    bool Add(zqSocket* record, bool read, bool write, bool error);
    bool Remove(zqSocket* record);
    int32_t Select(int32_t milliseconds);
    bool IsSet(int32_t position, Kind kind) const;
    zqSocket* Item(int32_t position) const;
    int32_t Count() const { return static_cast<int32_t>(records_.size()); }

private:
    std::vector<zqSocket*> records_;
    std::vector<int64_t> master_[3];
    int32_t uses_[3] = {0, 0, 0};
    std::vector<int64_t> working_[3];
};
