// The TCP, UDP and WebSocket server: accepting, refusing, the login
// handshake, the WebSocket opening handshake, reading and disconnection.

#include "engine/Files/Networking/zqServer.h"

#include <arpa/inet.h>
#include <cstring>
#include <string>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Debug/Debug_Commands.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Networking/Network_Clock.h"
#include "engine/Files/Networking/Network_Protocol.h"
#include "engine/Files/Networking/Network_Table.h"
#include "engine/Files/Support/Base64.h"
#include "engine/Files/Support/Checksum.h"

namespace {

constexpr char kWebSocketGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";



}  // namespace

// The RFC 6455 accept value of a key: base64 of the SHA-1 of key + GUID.
std::string WebSocket_AcceptValue(const std::string& key)
{
    SHA1Context ctx;
    SHA1::Init(&ctx);
    const std::string joined = key + kWebSocketGuid;
    SHA1::Update(&ctx, joined.data(), static_cast<int32_t>(joined.size()));
    SHA1::Final(&ctx);
    uint8_t digest[20];
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 4; ++b) digest[i * 4 + b] = static_cast<uint8_t>(ctx.H[i] >> (24 - 8 * b));
    char text[32];
    Base64_Encode(digest, 20, text, sizeof text);
    return text;
}

zqServer::zqServer(bool raw_) : raw(raw_)
{
    receiveBuffer.assign(kReceiveBufferStart, 0);
    if (!g_network_winsock_started) {
        Network_Startup();
        g_network_winsock_started = true;
    }
}

zqServer::~zqServer() { Destroy(); }

int32_t zqServer::Open(int32_t kind_, int32_t port, int32_t maximum, bool debugger, bool bindLoopback)
{
    maximumClients = maximum;
    kind = kind_;
    if (kind >= 8 || kind == 2 || kind < 0) return -1;
    delete listener;
    listener = new zqSocket(kind, kServerLimit);
    listener->Init();
    listener->debuggerConnection = debugger;
    if (listener->Create() != 0 && listener->osSocket == hostnet::kNoSocket) {
        DebugConsole.Output("Error: Can't open main server socket\n");
        delete listener;
        listener = nullptr;
        return -1;
    }
    if (listener->osSocket == hostnet::kNoSocket) {
        DebugConsole.Output("Error: Can't open main server socket\n");
        delete listener;
        listener = nullptr;
        return -1;
    }
    hostnet::Address any;
    any.port = htons(static_cast<uint16_t>(port));
    if (bindLoopback) {
        any.addr[10] = any.addr[11] = 0xFF;
        any.addr[12] = 127;
        any.addr[15] = 1;
    }
    int32_t r = listener->Bind(any);
    if (r < 0) {
        DebugConsole.Output("cannot bind port ");
        delete listener;
        listener = nullptr;
        return r;
    }
    if (Socket_IsStreamKind(kind)) {
        r = listener->Listen(kBacklog);
        if (r < 0) {
            DebugConsole.Output("cannot listen on selected port");
            delete listener;
            listener = nullptr;
            return r;
        }
    } else {
        listener->serverBuffer = Buffer_Create(bufferSize, 1, 1);
    }
    // Port 0 lets the kernel choose; the record keeps the port it got.
    int32_t bound = port;
    if (port == 0) hostnet::LocalPort(listener->osSocket, &bound);
    listener->port = bound;
    delete clients;
    clients = new SocketSet();
    clients->Add(listener, true, false, false);
    return 0;
}

void zqServer::SetId(int32_t id)
{
    serverId = id;
    if (listener != nullptr) listener->socketId = id;
}

bool zqServer::RemoveClient(zqSocket* connection)
{
    if (clients == nullptr || !clients->Remove(connection)) return false;
    --clientCount;
    return true;
}

void zqServer::Destroy()
{
    if (clients != nullptr) {
        // Debugger connections have no slot of the table to free them.
        for (int32_t i = clients->Count() - 1; i >= 0; --i) {
            zqSocket* record = clients->Item(i);
            if (record != listener && record->debuggerConnection && record->socketId == 0 &&
                record->owningServer == this) {
                clients->Remove(record);
                delete record;
            }
        }
    }
    if (listener != nullptr) {
        if (listener->serverBuffer >= 0) Buffer_Free(listener->serverBuffer);
        delete listener;
        listener = nullptr;
    }
    delete clients;
    clients = nullptr;
    std::vector<uint8_t>().swap(receiveBuffer);
}

void zqServer::Process()
{
    if (listener == nullptr) return;
    if (Socket_IsStreamKind(kind)) {
        ServiceStream();
    } else {
        ServiceDatagrams();
    }
}

bool zqServer::Wait(int32_t milliseconds)
{
    if (listener == nullptr || clients == nullptr) return false;
    SocketMutexGuard lock;
    return clients->Select(milliseconds) > 0;
}

void zqServer::ServiceDatagrams()
{
    if (clients->Select(0) < 1) return;
    for (int32_t i = 0; i < clients->Count(); ++i) {
        if (!clients->IsSet(i, SocketSet::kRead)) continue;
        zqSocket* record = clients->Item(i);
        for (;;) {
            const int32_t waiting = record->BytesAvailable();
            if (static_cast<int32_t>(receiveBuffer.size()) < waiting)
                receiveBuffer.resize(receiveBuffer.size() + kReceiveBufferGrowth);
            if (waiting <= 0) break;
            const char* sender = nullptr;
            int32_t senderPort = 0;
            const int32_t count = record->ReceiveFrom(receiveBuffer.data(), static_cast<int32_t>(receiveBuffer.size()),
                                                      0, &sender, &senderPort);
            if (count <= 0) break;
            // An address text is at most 45 characters; the precision says
            // so to the compiler, which otherwise warns of truncation.
            static_assert(sizeof record->addressText == 64);
            std::snprintf(record->addressText, sizeof record->addressText, "%.63s", sender != nullptr ? sender : "");
            record->port = senderPort;
            record->otherPort = senderPort;
            HandlePacket(record, receiveBuffer.data(), count, -1);
        }
    }
}

void zqServer::ServiceStream()
{
    SocketMutexGuard lock;
    CloseStalledLogins();
    const int32_t ready = clients->Select(0);
    if (ready == 0) return;
    if (ready < 0) Network_LogSocketError();
    // Collect first: accepting, freeing and dropping reorder the set.
    std::vector<zqSocket*> readable;
    for (int32_t i = 0; i < clients->Count(); ++i)
        if (clients->IsSet(i, SocketSet::kRead)) readable.push_back(clients->Item(i));
    for (zqSocket* record : readable) {
        if (record == listener) {
            AcceptOne();
            continue;
        }
        const bool handled = record->ReceiveStream(this);
        if (record->dropPending) {
            Drop(record);
        } else if (!handled) {
            Disconnect(record);
        }
    }
}

void zqServer::CloseStalledLogins()
{
    // A peer that never finishes its login or upgrade would hold its slot
    // and descriptor for ever.
    const int64_t now = Network_NowMicroseconds();
    std::vector<zqSocket*> stalled;
    for (int32_t i = 0; i < clients->Count(); ++i) {
        zqSocket* record = clients->Item(i);
        if (record == listener) continue;
        if ((record->connectionState == kConnAwaitAnswer || record->connectionState == kConnAwaitUpgrade) &&
            now - record->connectStart > static_cast<int64_t>(g_network_connect_timeout) * 1000)
            stalled.push_back(record);
    }
    for (zqSocket* record : stalled) {
        DebugConsole.Output("Socket(%d): login timed out, closing.\n", record->socketId);
        Disconnect(record);
    }
}

void zqServer::AcceptOne()
{
    const int64_t accepted = listener->Accept();
    if (accepted == hostnet::kNoSocket) return;
    auto* record = new zqSocket(kind, kServerLimit, accepted, true);
    record->Init();
    record->owningServer = this;
    record->raw = raw;
    record->connectStart = Network_NowMicroseconds();
    if (clientCount >= maximumClients) {
        Refuse(record);
        return;
    }
    int32_t slot = -1;
    if (listener->debuggerConnection) {
        record->debuggerConnection = true;
    } else {
        slot = Socket_AllocSlot();
        if (slot < 0) {
            Refuse(record);
            return;
        }
        g_SocketSlots[slot].socket = record;
        g_SocketSlots[slot].owningServer = this;
    }
    ++clientCount;
    clients->Add(record, true, false, false);
    record->ReadPeerAddress();
    DebugConsole.Output("Client(%d) Connected: %s\n", slot, record->addressText);
    record->port = listener->port;
    if (slot >= 0) record->socketId = slot;
    if (record->debuggerConnection) record->serverBuffer = Buffer_Create(bufferSize, 1, 1);
    if (!raw && kind != 6) {
        record->connectionState = kConnAwaitAnswer;
        if (record->Send(kGreeting, kGreetingSize) < kGreetingSize) {
            // Leaving it only out of the set would leak its slot and socket.
            DebugConsole.Output("send error");
            Drop(record);
            return;
        }
    }
    if (kind == 6) {
        record->connectionState = kConnAwaitUpgrade;
    } else if (raw) {
        record->connectionState = kConnConnected;
        Network_PostServerEvent(serverId, record->socketId, record->port, record->otherPort, record->addressText, true);
    }
}

void zqServer::Refuse(zqSocket* connection)
{
    connection->ReadPeerAddress();
    DebugConsole.Output("Client Refused: %s\n", connection->addressText);
    if (connection->Send(kRefusal, kRefusalSize) < kRefusalSize) DebugConsole.Output("send error");
    connection->Close();
    delete connection;
}

// Frees a connection without an event (failed login or upgrade).
void zqServer::Drop(zqSocket* connection)
{
    connection->dropPending = false;
    RemoveClient(connection);
    if (connection->debuggerConnection) {
        // No slot holds a debugger connection: it is freed here.
        if (connection->serverBuffer >= 0) Buffer_Free(connection->serverBuffer);
        connection->connectionState = kConnClosed;
        delete connection;
        return;
    }
    FreeSocket(connection);
}

void zqServer::Disconnect(zqSocket* connection)
{
    DebugConsole.Output("Client(%d) Disconnected: %s\n", connection->socketId, connection->addressText);
    const int32_t state = connection->connectionState;
    char address[64];
    std::snprintf(address, sizeof address, "%s", connection->addressText);
    const int32_t port = connection->port;
    const int32_t otherPort = connection->otherPort;
    if (connection->debuggerConnection) {
        Drop(connection);
        // A debugger that logged in and left must not leave the game held
        // or its breakpoints in the code.
        if (state >= kConnConnected) Debug_ConnectionClosed();
        return;
    }
    const int32_t freed = FreeSocket(connection);
    if (state >= kConnConnected) Network_PostServerEvent(serverId, freed, port, otherPort, address, false);
}

void zqServer::HandlePacket(zqSocket* connection, const uint8_t* bytes, int32_t length, int32_t messageType)
{
    if (connection->connectionState == kConnAwaitUpgrade) {
        if (!HandleWebSocketUpgrade(connection, bytes, length)) connection->dropPending = true;
        return;
    }
    if (connection->connectionState == kConnAwaitAnswer) {
        if (length >= 12 && Wire_Word(bytes) == kAnswerWordA && Wire_Word(bytes + 4) == kAnswerWordB &&
            Wire_Word(bytes + 8) == static_cast<uint32_t>(kAnswerSize)) {
            uint8_t reply[kReplySize];
            Wire_PutWord(reply, kReplyWordA);
            Wire_PutWord(reply + 4, kReplyWordB);
            Wire_PutWord(reply + 8, static_cast<uint32_t>(kReplySize));
            if (kind == 6) {
                connection->SendWebSocket(reply, kReplySize, false, false);
            } else {
                connection->Send(reply, kReplySize);
            }
            if (!connection->debuggerConnection)
                Network_PostServerEvent(serverId, connection->socketId, connection->port, connection->otherPort,
                                        connection->addressText, true);
            connection->connectionState = kConnConnected;
            if (connection->debuggerConnection) {
                Debug_StopPing();
                Debug_SetConnected(true);
            }
        } else {
            DebugConsole.Output("ERROR: login failed\n");
            connection->dropPending = true;
        }
        return;
    }
    if (connection->connectionState != kConnConnected && !Socket_IsDatagramKind(kind)) return;
    if (connection->debuggerConnection && length >= 8 && Wire_Word(bytes) == kDebugPacketMagic &&
        Wire_Word(bytes + 4) == kDebugPacketTag) {
        DbgTCPServer_Socket channel(connection);
        Debug_ProcessPacket(&channel, bytes, length);
        return;
    }
    if (Socket_IsDatagramKind(connection->type) && length >= 12 && Wire_Word(bytes) == kPacketMagic &&
        Wire_Word(bytes + 4) == kPacketHeaderSize && static_cast<int32_t>(Wire_Word(bytes + 8)) >= 0 &&
        static_cast<int64_t>(length) >= static_cast<int64_t>(Wire_Word(bytes + 8)) + 12) {
        length = static_cast<int32_t>(Wire_Word(bytes + 8));
        bytes += 12;
    }
    connection->DeliverData(length, bytes, messageType);
}

bool zqServer::HandleWebSocketUpgrade(zqSocket* connection, const uint8_t* bytes, int32_t length)
{
    auto fail = [&](const char* why) {
        DebugConsole.Output("Socket(%d): WS handshake failed (%s).\n", connection->socketId, why);
        return false;
    };
    if (length < 4 || std::memcmp(bytes, "GET", 3) != 0) {
        fail("first packet isn't a HTTP request");
        DebugConsole.Output("Request data:");
        for (int32_t i = 0; i < length; ++i) {
            if (bytes[i] >= 0x20 && bytes[i] <= 0x7F) {
                DebugConsole.Output(" %c", bytes[i]);
            } else {
                DebugConsole.Output(" %02x", bytes[i]);
            }
        }
        DebugConsole.Output("\n");
        return false;
    }
    bool upgrade = false, connectionSeen = false;
    std::string key;
    bool haveKey = false;
    int32_t at = 0;
    while (at < length) {
        int32_t lineEnd = at;
        while (lineEnd < length && bytes[lineEnd] != '\r' && bytes[lineEnd] != '\n') ++lineEnd;
        const std::string line(reinterpret_cast<const char*>(bytes + at), static_cast<size_t>(lineEnd - at));
        at = lineEnd;
        if (at < length && bytes[at] == '\r') ++at;
        if (at < length && bytes[at] == '\n') ++at;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = line.substr(0, colon);
        // The value starts after ": "; a line that ends at or right after
        // the colon has an empty value rather than bytes of the next line.
        const std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
        if (name == "Upgrade") {
            if (value.compare(0, 9, "websocket") != 0) return fail("'Upgrade' is not 'websocket'");
            upgrade = true;
        } else if (name == "Connection") {
            if (value.find("Upgrade") == std::string::npos) return fail("'Connection' does not contain 'Upgrade'");
            connectionSeen = true;
        } else if (name == "Sec-WebSocket-Key") {
            key = value;
            haveKey = true;
        }
    }
    if (!haveKey) return fail("'Sec-WebSocket-Key' was not sent");
    if (!connectionSeen) return fail("'Connection' was not sent");
    if (!upgrade) return fail("'Upgrade' was not sent");
    const std::string answer = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                               "Sec-WebSocket-Accept: " +
                               WebSocket_AcceptValue(key) + "\r\n\r\n";
    connection->Send(answer.data(), static_cast<int32_t>(answer.size()));
    DebugConsole.Output("Socket(%d): WebSocket handshake completed, switching to WS protocol.\n",
                        connection->socketId);
    if (raw) {
        connection->connectionState = kConnConnected;
        Network_PostServerEvent(serverId, connection->socketId, connection->port, connection->otherPort,
                                connection->addressText, true);
    } else {
        connection->connectionState = kConnAwaitAnswer;
        connection->SendWebSocket(kGreeting, kGreetingSize, false, false);
    }
    return true;
}
