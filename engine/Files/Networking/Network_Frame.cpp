// The per-frame network poll, the connect behind the connect built-ins, and
// the receive paths that turn bytes into data events.

#include "engine/Files/Networking/Network_Frame.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Networking/Network_Clock.h"
#include "engine/Files/Networking/Network_Reliable.h"
#include "engine/Files/Networking/Network_Table.h"
#include "engine/Files/Networking/WebSocketClient.h"
#include "engine/Files/Networking/zqServer.h"
#include "engine/Files/Networking/zqSocket.h"
#include "engine/Files/Run/RunnerOptions.h"

namespace {

// Slack added on top of the shortfall when a stream read outgrows receiveBuffer: with 65536 bytes
// of buffer and 70000 waiting, it grows by 4464 + 16384 to 86384.
constexpr int32_t kStreamGrowth = 16384;
constexpr int32_t kDatagramGrowth = 32768;

// The timeout is in milliseconds and the clock in microseconds, hence the factor 1000; widening
// first keeps the product from overflowing 32 bits. The limit itself still counts as in time: with
// a timeout of 4000, 4000000 microseconds pass and 4000001 do not.
bool InTime(const zqSocket& s, int64_t now)
{
    return now - s.connectStart <= static_cast<int64_t>(g_network_connect_timeout) * 1000;
}

}  // namespace

// Advances each slot's connection before reading it, so a connect that completes in this pass can
// deliver data in the same pass.
void Network_Poll()
{
    // Asked once before the walk, so that one change of interfaces reaches every multicast socket
    // and listener in this pass.
    const bool changed = Network_RefreshInterfaces();
    SocketMutexGuard lock;
    for (int32_t i = 0; i < kSocketSlots; ++i) {
        SocketSlot& slot = g_SocketSlots[i];
        if (!slot.inUse) continue;
        if (slot.socket != nullptr) {
            if (changed && slot.socket->multicast) slot.socket->SyncMulticastGroups(g_network_interfaces);
            slot.socket->UpdateConnection();
        }
        if (slot.server != nullptr) {
            if (changed && slot.server->listener != nullptr && slot.server->listener->multicast)
                slot.server->listener->SyncMulticastGroups(g_network_interfaces);
            slot.server->Process();
        }
        // The server's poll may have freed this slot.
        zqSocket* s = slot.inUse && slot.server == nullptr ? slot.socket : nullptr;
        // A record owned by a server is left to that server's Process. One still connecting or
        // shaking hands is skipped because a read here would hand the handshake's bytes to the
        // game as data.
        if (s == nullptr || s->receiveBuffer.empty() || s->owningServer != nullptr || s->connectPending ||
            s->webSocketConnectPending || s->handshakeRunning)
            continue;
        if (Socket_IsStreamKind(s->type)) {
            // With a null server the packets go to DeliverData instead of zqServer::HandlePacket.
            s->ReceiveStream(nullptr);
        } else {
            s->ReceiveDatagrams();
        }
    }
    // Runs under the same lock, after the datagrams read above have passed through
    // Reliable_Filter.
    Reliable_Update();
}

// Keeps this process's servers running while ConnectWrap blocks; without it, a client connecting
// to a server in the same game would wait for an accept that never comes. The connect built-ins
// already hold the lock here, so SocketMutexGuard has to allow the same thread to take it again.
void Network_PollServers()
{
    SocketMutexGuard lock;
    for (SocketSlot& slot : g_SocketSlots)
        if (slot.inUse && slot.server != nullptr) slot.server->Process();
}

void Socket_FreeAll()
{
    // Passes free slots as well as used ones, so Socket_DestroyAt has to accept both.
    for (int32_t i = 0; i < kSocketSlots; ++i) Socket_DestroyAt(i);
}

// Needs webSocketUrl filled in, which ConnectWrap does first. An earlier client is deleted so that
// connecting again does not leak it, and the pending flag makes UpdateConnection follow the new
// one.
void zqSocket::StartWebSocketClient()
{
    DeleteWebSocketClient();
    webSocketClient = WebSocketClient_Create(socketId, webSocketUrl, webSocketProtocol, messageLimit);
    webSocketConnectPending = true;
}

// Does nothing harmful when there is no client, so failure paths call it for plain sockets too.
// The null it leaves is what ends the loop in ReceiveStream when a delivery drops the client.
void zqSocket::DeleteWebSocketClient()
{
    delete webSocketClient;
    webSocketClient = nullptr;
}

namespace {

// Reads the URL into the record; false (logged) when it is not one.
bool TakeWebSocketURL(zqSocket* s, const char* host, int32_t port)
{
    const char* text = host != nullptr ? host : "";
    try {
        s->webSocketUrl = WebSocket_ParseURL(text, s->type == 7);
    } catch (const std::invalid_argument&) {
        DebugConsole.Output("Unable to parse WebSocket URL '%s'\n", text);
        return false;
    }
    WebSocketURL& url = s->webSocketUrl;
    if (s->type == 7 && url.secure == 0) {
        DebugConsole.Output("Socket type is eSocketType_wss, but URL (%s) is insecure - upgrading to wss://\n", text);
        url.secure = 1;
        if (url.port == 80) url.port = 443;
    }
    // A port given by the script wins over the URL's, even over the 443 set above; 0 keeps the
    // URL's.
    if (port != 0) url.port = static_cast<uint16_t>(port);
    return true;
}

}  // namespace

// Returns 0 or a negative code. In asynchronous mode 0 only means that the attempt has started;
// its outcome is posted later by UpdateConnection. Otherwise the call blocks until the connection
// and any wanted handshake have ended.
int32_t ConnectWrap(zqSocket* s, const char* host, int32_t port, bool handshake)
{
    const bool webSocket = s->type == 6 || s->type == 7;
    if (webSocket && !TakeWebSocketURL(s, host, port)) return -1;
    s->handshakeWanted = handshake;
    s->handshakeEnabled = handshake;
    // Taken before the attempt begins, since both InTime and the wait loop below count from it.
    s->connectStart = Network_NowMicroseconds();
    if (webSocket) {
        s->StartWebSocketClient();
    } else {
        const int32_t r = s->Connect(host, port);
        if (r != 0) {
            // Callers such as ConnectAsync take any value from 0 up as success, so a positive
            // error has to turn negative: 111 becomes -1, while -5 stays -5.
            const int32_t code = r < 0 ? r : -1;
            DebugConsole.Output("Socket ConnectWrap failed error:%d\n", code);
            return code;
        }
    }
    if (g_network_async_connect) {
        DebugConsole.Output("ConnectWrap with g_network_async_connect setting handshake state to %d %d\n",
                            handshake ? 1 : 0, s->socketId);
        return 0;
    }
    if (webSocket) {
        DebugConsole.Output("Socket(%d): Waiting for synchronous connection to %s to complete...\n", s->socketId,
                            s->webSocketUrl.host.c_str());
        int32_t status = 0;
        // Status 0 means still connecting, 1 connected and 2 failed. Waiting in short slices lets
        // the local servers be polled in between; a status still 0 when time runs out fails just
        // as 2 does.
        while (Network_NowMicroseconds() < s->connectStart + static_cast<int64_t>(g_network_connect_timeout) * 1000) {
            status = s->webSocketClient->WaitForConnection(50);
            Network_PollServers();
            if (status != 0) break;
        }
        // Left set after a success, it would make the next UpdateConnection post an event for a
        // connect whose result is returned here.
        s->webSocketConnectPending = false;
        if (status != 1) {
            s->DeleteWebSocketClient();
            return -1;
        }
    }
    if (s->handshakeWanted) {
        // State 0 starts the exchange from its beginning. ProcessQVSHandshake then returns 1 while
        // it is under way, 0 on failure and 2 when done.
        s->handshakeState = 0;
        int32_t step;
        while ((step = ProcessQVSHandshake(s)) == 1) Network_PollServers();
        if (step == 0) {
            s->DeleteWebSocketClient();
            s->webSocketConnectPending = false;
            s->Close();
            return -1;
        }
    }
    DebugConsole.Output("Socket(%d): Synchronous connection completed\n", s->socketId);
    return 0;
}

// Takes a connect through up to three stages: the socket, the WebSocket client, then the
// handshake. A stage that completes falls through to the next within the same call, and a connect
// that ends either way posts one result.
void zqSocket::UpdateConnection()
{
    const int64_t now = Network_NowMicroseconds();
    if (connectPending) {
        // Zero is undecided, negative failed and positive connected. Only the undecided case is
        // held against the timeout.
        const int32_t state = CheckConnect();
        if (state == 0) {
            if (InTime(*this, now)) return;
            DebugConsole.Output("Socket(%d): Socket connection timed out (start=%lld, now=%lld)\n", socketId,
                                static_cast<long long>(connectStart), static_cast<long long>(now));
            connectPending = false;
            Close();
            Network_PostConnectResult(socketId, false);
            return;
        }
        connectPending = false;
        if (state < 0) {
            Close();
            Network_PostConnectResult(socketId, false);
            return;
        }
        if (type == 6 || type == 7) {
            // Sets webSocketConnectPending, so the block below already looks at the new client in
            // this call.
            StartWebSocketClient();
        } else if (handshakeWanted) {
            handshakeState = 0;
            // Starts the last block of this method and keeps Network_Poll from reading the socket
            // meanwhile.
            handshakeRunning = true;
        } else {
            Network_PostConnectResult(socketId, true);
        }
    }
    if (webSocketConnectPending && webSocketClient != nullptr) {
        const int32_t status = webSocketClient->GetStatus();
        // Time is checked only while the client is undecided: one that has connected by this poll
        // succeeds even if the limit has passed.
        if (status == 0 && !InTime(*this, now)) {
            DebugConsole.Output("Socket(%d): WebSocket connection timed out (start=%lld, now=%lld)\n", socketId,
                                static_cast<long long>(connectStart), static_cast<long long>(now));
            DeleteWebSocketClient();
            webSocketConnectPending = false;
            Network_PostConnectResult(socketId, false);
        } else if (status == 1) {
            webSocketConnectPending = false;
            if (handshakeWanted) {
                handshakeState = 0;
                handshakeRunning = true;
            } else {
                Network_PostConnectResult(socketId, true);
            }
        } else if (status == 2) {
            DeleteWebSocketClient();
            webSocketConnectPending = false;
            Network_PostConnectResult(socketId, false);
        }
    }
    if (handshakeRunning) {
        // A step of 1 changes nothing here, and the next poll continues the exchange.
        const int32_t step = ProcessQVSHandshake(this);
        if (step == 0) {
            DeleteWebSocketClient();
            webSocketConnectPending = false;
            Close();
            handshakeRunning = false;
            Network_PostConnectResult(socketId, false);
        } else if (step == 2) {
            Network_PostConnectResult(socketId, true);
            handshakeRunning = false;
        }
    }
}

// Gathers what has arrived, splits it into packets and passes each on. Returns false when there
// was nothing to read or the stream is broken, and true once data was handled, even if the packets
// were refused.
bool zqSocket::ReceiveStream(zqServer* server)
{
    // A client's WebSocket messages come ready-made from webSocketClient. A record owned by a
    // server reads raw bytes from its own socket and has its frames unpacked further down.
    if ((type == 6 || type == 7) && owningServer == nullptr) {
        if (webSocketClient == nullptr) return false;
        const uint8_t* bytes;
        int32_t length;
        bool text;
        if (!webSocketClient->Receive(&bytes, &length, &text)) return false;
        do {
            // The message stays valid only until the next Receive: a copy is
            // split, since delivery may reach back into this record.
            std::vector<uint8_t> whole(bytes, bytes + length);
            const uint8_t* cursor = whole.data();
            const uint8_t* end = cursor + length;
            const uint8_t* piece;
            int32_t pieceLength;
            // Called once, not in a loop: a message is taken to hold one packet, and bytes after
            // it are ignored.
            if (UnpackQVS(&cursor, &end, &piece, &pieceLength)) {
                // Message type 2 marks text and 1 binary; the non-WebSocket paths pass -1.
                DeliverData(pieceLength, piece, text ? 2 : 1);
            } else {
                DebugConsole.Output("Got a WebSocket message, but UnpackQVS() didn't like it, dropping!\n");
            }
        } while (webSocketClient != nullptr && webSocketClient->Receive(&bytes, &length, &text));
        return true;
    }
    if (streamBroken) return false;
    int32_t n = BytesAvailable();
    if (n <= 0 || receiveBuffer.empty()) return false;
    int32_t used = 0;
    // A short read asks again: if 70000 bytes wait and Receive gives 40000, the next pass appends
    // the remaining 30000 at offset 40000. A full read ends the loop at once, so a fast sender
    // cannot hold the frame here; later bytes wait for the next poll.
    for (;;) {
        const int32_t room = static_cast<int32_t>(receiveBuffer.size()) - used;
        if (n > room) receiveBuffer.resize(receiveBuffer.size() + static_cast<size_t>(n - room + kStreamGrowth));
        const int32_t want = std::min(n, static_cast<int32_t>(receiveBuffer.size()) - used);
        const int32_t got = Receive(receiveBuffer.data() + used, want, 0);
        // An error or end after an earlier pass still lets the bytes gathered so far be split.
        if (got <= 0) break;
        used += got;
        if (got == n) break;
        n = BytesAvailable();
        if (n <= 0) break;
    }
    if (used == 0) return false;

    auto deliver = [&](const uint8_t* bytes, int32_t length, int32_t messageType) {
        if (server != nullptr) {
            server->HandlePacket(this, bytes, length, messageType);
        } else {
            DeliverData(length, bytes, messageType);
        }
    };
    // A server's handling may send on this record or drop it: it works on a
    // copy, so that nothing it does moves the bytes being split.
    std::vector<uint8_t> data;
    if (server != nullptr) data.assign(receiveBuffer.begin(), receiveBuffer.begin() + used);
    const uint8_t* cursor = server != nullptr ? data.data() : receiveBuffer.data();
    const uint8_t* end = cursor + used;
    if (owningServer != nullptr && server != nullptr && server->kind == 6) {
        const uint8_t* messageBytes;
        int32_t length;
        bool text;
        // Declared outside the loop so that its storage is reused from message to message.
        std::vector<uint8_t> whole;
        while (!dropPending && UnpackWebSocketFrames(&cursor, &end, &messageBytes, &length, &text)) {
            // A message unmasked in place in the copy above is split where it
            // lies. One joined from fragments or from bytes kept since the
            // last read lies in this record's own buffers, which a delivery
            // that polls again may change: that one is copied first.
            const uint8_t* mc = messageBytes;
            // The pointers may belong to different arrays, where the built-in < promises no order;
            // std::less does. A message that ends exactly at the end of the copy counts as inside
            // it.
            const std::less<const uint8_t*> before;
            const bool inCopy = !data.empty() && !before(messageBytes, data.data()) &&
                                !before(data.data() + data.size(), messageBytes + length);
            if (!inCopy) {
                whole.assign(messageBytes, messageBytes + length);
                mc = whole.data();
            }
            const uint8_t* me = mc + length;
            const uint8_t* piece;
            int32_t pieceLength;
            // Read before delivering, since HandlePacket may change it: the pieces of one message
            // all keep the type that fits the state in which it arrived.
            const int32_t state = connectionState;
            while (UnpackQVS(&mc, &me, &piece, &pieceLength)) {
                deliver(piece, pieceLength, state == kConnAwaitUpgrade ? -1 : (text ? 2 : 1));
                // HandlePacket may have marked this record for dropping, so the remaining pieces
                // are abandoned.
                if (dropPending || streamBroken) return !streamBroken;
            }
        }
        return !streamBroken;
    }
    const uint8_t* piece;
    int32_t pieceLength;
    while (UnpackQVS(&cursor, &end, &piece, &pieceLength)) {
        deliver(piece, pieceLength, -1);
        if (dropPending) break;
    }
    return true;
}

// Handles one datagram per pass until none is waiting. Each is unpacked by itself, so a refused
// one does not disturb the next.
void zqSocket::ReceiveDatagrams()
{
    for (;;) {
        const int32_t n = BytesAvailable();
        if (n > static_cast<int32_t>(receiveBuffer.size())) receiveBuffer.resize(receiveBuffer.size() + kDatagramGrowth);
        if (n <= 0) return;
        const char* sender = nullptr;
        int32_t senderPort = 0;
        const int32_t count = ReceiveFrom(receiveBuffer.data(), static_cast<int32_t>(receiveBuffer.size()), 0, &sender,
                                          &senderPort);
        if (count <= 0) return;
        // Kept for the data event and set before the reliable filter, so the record names the
        // latest sender even when that datagram goes no further.
        std::snprintf(addressText, sizeof addressText, "%s", sender != nullptr ? sender : "");
        port = senderPort;
        const uint8_t* cursor = receiveBuffer.data();
        const uint8_t* end = cursor + count;
        if (reliable) {
            // A negative result means the filter kept the datagram for itself. Otherwise it is the
            // offset of the payload: 12 in a datagram of 100 bytes leaves 88 to unpack.
            const int32_t at = Reliable_Filter(socketId, cursor, count, addressText, senderPort);
            if (at < 0) continue;
            cursor += at;
        }
        const uint8_t* piece;
        int32_t pieceLength;
        if (UnpackQVS(&cursor, &end, &piece, &pieceLength)) {
            DeliverData(pieceLength, piece, -1);
        } else {
            DebugConsole.Output("Got a UDP packet, but UnpackQVS() didn't like it, dropping!\n");
        }
    }
}

// Copies one packet into a fresh buffer and posts the data event with that buffer's index. Null
// bytes stand for the start of receiveBuffer.
void zqSocket::DeliverData(int32_t length, const uint8_t* bytes, int32_t messageType)
{
    if (bytes == nullptr) bytes = receiveBuffer.data();
    // Must come before the casts to size_t, where a negative length would turn into a huge one.
    // Zero passes and yields an event with an empty buffer.
    if (length < 0) return;
    if (Runner_NetworkDebug()) {
        DebugConsole.Output("RCV : ");
        Network_HexDump(bytes, length);
    }
    if (static_cast<int32_t>(eventBuffer.size()) < length) eventBuffer.resize(static_cast<size_t>(length));
    if (length != 0) std::memcpy(eventBuffer.data(), bytes, static_cast<size_t>(length));
    const int32_t index = Buffer_Create(length, 0, 1);
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) return;
    // Never writes past what the new buffer really holds; the event still reports the full length.
    const int32_t copied = std::min<int32_t>(length, static_cast<int32_t>(buffer->m_Size));
    if (copied > 0) std::memcpy(buffer->m_pData, bytes, static_cast<size_t>(copied));
    buffer->m_UsedSize = static_cast<uint32_t>(copied);
    Network_PostDataEvent(socketId, index, length, messageType);
}
