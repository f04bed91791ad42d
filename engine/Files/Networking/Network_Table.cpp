// The socket table, freeing its slots, and the networking async events.

#include "engine/Files/Networking/Network_Table.h"

#include <cstring>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Networking/Network_Reliable.h"
#include "engine/Files/Networking/zqServer.h"
#include "engine/Files/Networking/zqSocket.h"
#include "engine/Platform/Mutex.h"

// Holds the table that maps script-visible socket numbers to client sockets and servers, and frees
// what a slot owns. It also builds the async event maps for connections, data and connect results,
// and routes UDP sends to the reliable, framed or raw path. The socket mutex guards the table.
// Functions that hold it call others that take it again, so it must allow re-entry by the same
// thread. Event code takes the data structure lock after the socket mutex, and that order has to
// stay the same everywhere.
SocketSlot g_SocketSlots[kSocketSlots];

namespace {

Mutex* SocketMutex()
{
    // A local static is set up on first use and only once, even if several threads arrive
    // together.
    static Mutex* lock = [] {
        static Mutex holder;
        return Mutex_Create(&holder, "SocketMutex");
    }();
    return lock;
}

void FreeSlot(int32_t index)
{
    SocketMutexGuard lock;
    SocketSlot& slot = g_SocketSlots[index];
    // Makes a second free of the same slot do nothing. The flag is cleared before the teardown
    // starts.
    if (!slot.inUse) return;
    slot.inUse = 0;
    if (slot.server != nullptr) {
        zqServer* server = slot.server;
        // The server's clients go first, since RemoveClient needs the server object alive. Each
        // client that it gives up loses its socket and its slot, so freeing one server can release
        // many socket numbers.
        for (SocketSlot& other : g_SocketSlots) {
            if (&other == &slot || other.owningServer != server || other.socket == nullptr) continue;
            if (!server->RemoveClient(other.socket)) continue;
            delete other.socket;  // destroys it: its OS socket, buffers and groups go
            other.socket = nullptr;
            other.owningServer = nullptr;
            other.inUse = 0;
        }
        server->Destroy();
        delete server;
    }
    if (slot.socket != nullptr) {
        zqSocket* socket = slot.socket;
        // The server must drop its reference before the socket is deleted, or it would keep a
        // pointer to freed memory.
        if (socket->owningServer != nullptr) socket->owningServer->RemoveClient(socket);
        socket->Close();
        socket->connectionState = kConnClosed;
        delete socket;
    }
    slot.socket = nullptr;
    slot.server = nullptr;
    slot.owningServer = nullptr;
}

void AddBufferValue(int map, int32_t buffer)
{
    const RValue handle = Buffer_MakeHandle(buffer);
    DsMap_AddRValue(map, "buffer", &handle);
}

}  // namespace

void SocketMutex_Enter() { Mutex_Lock(SocketMutex()); }
void SocketMutex_Leave() { Mutex_Unlock(SocketMutex()); }

// Takes the lowest free slot, or returns -1 when all are in use. Search and claim happen under one
// lock, so two threads cannot get the same number.
int32_t Socket_AllocSlot()
{
    SocketMutexGuard lock;
    for (int32_t i = 0; i < kSocketSlots; ++i) {
        SocketSlot& slot = g_SocketSlots[i];
        if (slot.inUse) continue;
        // Resets every field, so nothing of the slot's previous use shows through.
        slot = SocketSlot{};
        slot.inUse = 1;
        return i;
    }
    return -1;
}

// Finds the slot by pointer and returns its number, or -1 if no slot holds the socket. On success
// the socket has been deleted and the pointer must not be used again.
int32_t FreeSocket(zqSocket* socket)
{
    SocketMutexGuard lock;
    for (int32_t i = 0; i < kSocketSlots; ++i) {
        if (g_SocketSlots[i].socket != socket) continue;
        FreeSlot(i);
        return i;
    }
    return -1;
}

void Socket_DestroyAt(int32_t index)
{
    // The unsigned cast checks both ends at once: -1 becomes 4294967295 and fails like an index
    // past the table.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kSocketSlots)) {
        DebugConsole.Output("FreeSocket: Specified socket %d invalid\n", index);
        return;
    }
    FreeSlot(index);
}

// The event's type is 1 for a connection and 2 for a disconnection. A null address becomes an
// empty string.
void Network_PostServerEvent(int32_t serverId, int32_t socketId, int32_t port, int32_t otherPort, const char* address,
                             bool connected)
{
    SocketMutexGuard lock;
    int map;
    {
        // The inner scope releases the data structure lock before the event is posted.
        DsMutexGuard ds;
        map = CreateDsMap(6, "type", connected ? 1.0 : 2.0, nullptr, "id", static_cast<double>(serverId), nullptr,
                          "socket", static_cast<double>(socketId), nullptr, "port", static_cast<double>(port), nullptr,
                          "other_port", static_cast<double>(otherPort), nullptr, "ip", 0.0,
                          address != nullptr ? address : "");
    }
    AsyncEvent_PostWithBuffer(map, -1, kNetworkEventSubkind);
}

void Network_PostDataEvent(int32_t socketId, int32_t bufferIndex, int32_t size, int32_t messageType)
{
    SocketMutexGuard lock;
    if (static_cast<uint32_t>(socketId) >= static_cast<uint32_t>(kSocketSlots)) return;
    const SocketSlot& slot = g_SocketSlots[socketId];
    // A server slot has no socket of its own, so its listener supplies the address and port.
    const zqSocket* record = slot.socket != nullptr ? slot.socket
                             : slot.server != nullptr ? slot.server->listener
                                                       : nullptr;
    int map;
    {
        DsMutexGuard ds;
        map = CreateDsMap(3, "type", 3.0, nullptr, "id", static_cast<double>(socketId), nullptr, "size",
                          static_cast<double>(size), nullptr);
        // Only a socket that belongs to a server gets this key, so a script must not expect it on
        // its own client sockets.
        if (slot.owningServer != nullptr) DsMap_AddReal(map, "server", slot.owningServer->serverId);
        AddBufferValue(map, bufferIndex);
        DsMap_AddString(map, "ip", record != nullptr ? record->addressText : "");
        DsMap_AddReal(map, "port", record != nullptr ? record->port : 0);
        // A negative messageType means that there is none to report, and the key is left out.
        if (messageType >= 0) DsMap_AddReal(map, "message_type", messageType);
    }
    AsyncEvent_PostWithBuffer(map, bufferIndex, kNetworkEventSubkind);
}

void Network_PostConnectResult(int32_t socketId, bool succeeded)
{
    SocketMutexGuard lock;
    const zqSocket* record = nullptr;
    // An index outside the table does not stop the event: it is still posted, with an empty ip and
    // port 0, so the script learns the result.
    if (static_cast<uint32_t>(socketId) < static_cast<uint32_t>(kSocketSlots)) {
        const SocketSlot& slot = g_SocketSlots[socketId];
        record = slot.socket != nullptr ? slot.socket : slot.server != nullptr ? slot.server->listener : nullptr;
    }
    int map;
    {
        DsMutexGuard ds;
        map = CreateDsMap(6, "type", 4.0, nullptr, "socket", static_cast<double>(socketId), nullptr, "id",
                          static_cast<double>(socketId), nullptr, "succeeded", succeeded ? 1.0 : 0.0, nullptr, "ip",
                          0.0, record != nullptr ? record->addressText : "", "port",
                          static_cast<double>(record != nullptr ? record->port : 0), nullptr);
    }
    AsyncEvent_PostWithBuffer(map, -1, kNetworkEventSubkind);
}

// Returns a byte count or a negative value for failure. With framed false the reliable branch is
// passed by, even on a reliable socket, which is how finished reliable datagrams are sent and
// re-sent.
double Network_SendUdp(int32_t socketId, const char* host, int32_t port, int32_t bufferIndex, int32_t size,
                       bool framed, const char* name)
{
    SocketMutexGuard lock;
    if (static_cast<uint32_t>(socketId) >= static_cast<uint32_t>(kSocketSlots)) return -1;
    SocketSlot& slot = g_SocketSlots[socketId];
    IBuffer* buffer = Buffer_GetByIndex(bufferIndex);
    if (!slot.inUse || buffer == nullptr) return -1;
    // The size is the script's: never read past the buffer's bytes.
    if (size < 0 || static_cast<uint32_t>(size) > buffer->m_Size) size = static_cast<int32_t>(buffer->m_Size);
    if (framed && slot.socket != nullptr && slot.socket->reliable) {
        if (Socket_IsStreamKind(slot.socket->type)) {
            DebugConsole.Output("%s() - can only send UDP on UDP sockets\n", name);
            return -1;
        }
        const int32_t sent = Reliable_SendData(socketId, host, port, buffer->m_pData, size);
        if (sent < 0) return sent;
        // Takes the reliable header out of the count: 100 payload bytes report 112 sent and return
        // 100. A count of 12 or less becomes -4.
        return sent <= 12 ? -4 : sent - 12;
    }
    zqSocket* record = slot.socket != nullptr ? slot.socket : slot.server != nullptr ? slot.server->listener : nullptr;
    if (record == nullptr) return -1;
    if (Socket_IsStreamKind(record->type)) {
        DebugConsole.Output("%s() - can only send UDP on UDP sockets\n", name);
        return -1;
    }
    // Here the count includes the packet header, so 100 framed bytes return 112.
    return record->SendDatagram(host, port, buffer->m_pData, size, framed);
}
