// The network_* built-ins over the socket table.

#include "engine/Files/Networking/Network_Functions.h"

#include <arpa/inet.h>
#include <cstring>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Networking/Network_Protocol.h"
#include "engine/Files/Networking/Network_Table.h"
#include "engine/Files/Networking/zqServer.h"
#include "engine/Files/Networking/zqSocket.h"

namespace {

// Only a starting size, as the receive paths enlarge it. It must not be zero, because Network_Poll
// skips a socket whose receive buffer is empty.
constexpr int32_t kScriptReceiveBuffer = 65536;
// The largest count accepted: 1014 passes and 1015 is refused.
constexpr int32_t kMaxServerClients = 1014;

// The built-ins call this first with a default value, so that an early return leaves a complete
// result behind.
void SetNumber(RValue& result, double value)
{
    result.kind = KIND_NUMBER;
    result.flags = 0;
    result.val = value;
}

// True means the error is already reported and the caller should return with the result it has
// set.
bool RefusedAsWallpaper(const char* name)
{
    if (!LiveWallpaperMode) return false;
    ReportRuntimeError("Error :: %s invalid in a Live Wallpaper\n", name);
    return true;
}

// Called from each built-in that may be the first to touch the network; the flag lets only the
// first call reach Network_Startup.
void StartNetwork()
{
    if (g_network_winsock_started) return;
    Network_Startup();
    g_network_winsock_started = true;
}

// The buffer argument, or null.
IBuffer* BufferArg(RValue* args, int i)
{
    const int32_t index = Arg_GetRefIndex(args, i, REFTYPE_BUFFER, Buffer_GetCapacity(), nullptr, true, true);
    return Buffer_GetByIndex(index);
}

// A send never reads past the buffer: the script's size is cut to it.
int32_t ClampSize(const IBuffer* buffer, int32_t size)
{
    // Negative sizes go first, since the unsigned comparison below would take -1 as huge and send
    // the whole buffer. For a buffer of 100 bytes, -1 gives 0, 40 gives 40 and 150 gives 100.
    if (size < 0) return 0;
    return static_cast<uint32_t>(size) > buffer->m_Size ? static_cast<int32_t>(buffer->m_Size) : size;
}

// Finds the socket for a connect built-in, or reports an error and returns null. countChecked is
// true for the two built-ins registered without Arg_Exactly, whose argument count is first checked
// here.
zqSocket* ConnectTarget(int argc, RValue* args, bool countChecked)
{
    if (countChecked && argc != 3) {
        ReportRuntimeError("Illegal argument count");
        return nullptr;
    }
    const int32_t index = Arg_GetInt32(args, 0);
    // The unsigned cast catches negative indices as well: -1 becomes 4294967295. A server's slot
    // is refused too, because CreateServer fills only the server field.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kSocketSlots) || g_SocketSlots[index].socket == nullptr) {
        ReportRuntimeError("Illegal socket index");
        return nullptr;
    }
    return g_SocketSlots[index].socket;
}

// Builds a record, enters it in the table and returns its slot, or -1 with nothing allocated. A
// successful return does not prove that Create worked; network_create_socket_ext checks that
// itself.
int32_t CreateSocket(int32_t type, bool ext, const char* name)
{
    if (type == 2) {
        ReportRuntimeError("Error: Bluetooth not yet implemented");
        return -1;
    }
    if ((type == 6 || type == 7) && !Network_IsWindows8OrNewer()) {
        DebugConsole.Output("WebSocket is only available on Windows 8 and newer");
        return -1;
    }
    const int32_t slot = Socket_AllocSlot();
    if (slot < 0) {
        ReportRuntimeError("Cannot allocate any more sockets");
        return -1;
    }
    (void)name;
    auto* socket = new zqSocket(type, kScriptSocketLimit);
    socket->Init();
    // Has to equal the slot, because posted events and the result of an asynchronous connect name
    // the socket by this number.
    socket->socketId = slot;
    socket->AllocReceiveBuffer(kScriptReceiveBuffer);
    {
        // The record enters the table only once it has its id and buffer, so a poll under the lock
        // never meets a half-built one. network_create_socket already holds this lock, so it is
        // taken twice by one thread.
        SocketMutexGuard lock;
        g_SocketSlots[slot].socket = socket;
    }
    // A datagram socket can send without connecting first, and the ext built-in is about to bind,
    // so both need the system socket now.
    if (ext || Socket_IsDatagramKind(type)) socket->Create();
    return slot;
}

void F_NetworkCreateSocket(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(result, -1);
    if (RefusedAsWallpaper("network_create_socket")) return;
    SocketMutexGuard lock;
    StartNetwork();
    SetNumber(result, CreateSocket(Arg_GetInt32(args, 0), false, "network_create_socket"));
}

void F_NetworkCreateSocketExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(result, -1);
    if (RefusedAsWallpaper("network_create_socket_ext")) return;
    StartNetwork();
    const int32_t type = Arg_GetInt32(args, 0);
    const int32_t port = Arg_GetInt32(args, 1);
    const int32_t slot = CreateSocket(type, true, "network_create_socket_ext");
    if (slot < 0) return;
    // Type 3 is not bound, and its port argument goes unused.
    if (type != 3) {
        // Other players must reach it: every interface, both families.
        hostnet::Address any;
        // Addresses hold the port in network byte order: 6510, hex 196E, is stored as the bytes 19
        // and 6E.
        any.port = htons(static_cast<uint16_t>(port));
        zqSocket* socket = g_SocketSlots[slot].socket;
        // A failed Create shows only as a missing system socket. Either failure gives the slot
        // back and leaves the result at -1.
        if (socket->osSocket == hostnet::kNoSocket || socket->Bind(any) != 0) {
            Socket_DestroyAt(slot);
            return;
        }
        socket->port = port;
    }
    SetNumber(result, slot);
}

// Shared by both server built-ins, which differ only in raw. Every argument check comes before
// Socket_AllocSlot, so a refused call uses up no slot.
void CreateServer(RValue& result, RValue* args, bool raw, const char* name)
{
    SetNumber(result, -1);
    if (RefusedAsWallpaper(name)) return;
    SocketMutexGuard lock;
    StartNetwork();
    const int32_t type = Arg_GetInt32(args, 0);
    const int32_t port = Arg_GetInt32(args, 1);
    const int32_t maximum = Arg_GetInt32(args, 2);
    if (maximum > kMaxServerClients) {
        ReportRuntimeError("Maximum number of clients for server must be less than %d on this platform",
                           kMaxServerClients);
        return;
    }
    if (maximum < 1) {
        ReportRuntimeError("Maximum number of clients for server cannot be less than 1");
        return;
    }
    if (type == 2) {
        ReportRuntimeError("Error: Bluetooth not yet implemented");
        return;
    }
    // Only servers refuse type 7; CreateSocket accepts it for clients.
    if (type == 7) {
        ReportRuntimeError("Error: WSS not yet implemented");
        return;
    }
    const int32_t slot = Socket_AllocSlot();
    if (slot < 0) {
        ReportRuntimeError("Cannot allocate anymore sockets");
        return;
    }
    auto* server = new zqServer(raw);
    // Entered before Open has succeeded. The lock held since the start of this function keeps
    // other threads that take it from seeing the server in between.
    g_SocketSlots[slot].server = server;
    if (server->Open(type, port, maximum, false) != 0) {
        // The slot is blanked before the delete, so the table never points at a freed server; this
        // also makes the slot available again.
        g_SocketSlots[slot] = SocketSlot{};
        delete server;
        return;
    }
    server->SetId(slot);
    SetNumber(result, slot);
}

void F_NetworkCreateServer(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CreateServer(result, args, false, "network_create_server");
}

void F_NetworkCreateServerRaw(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CreateServer(result, args, true, "network_create_server_raw");
}

void F_NetworkConnect(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetNumber(result, 0);
    if (RefusedAsWallpaper("network_connect")) return;
    StartNetwork();
    zqSocket* socket = ConnectTarget(argc, args, true);
    if (socket == nullptr) return;
    SocketMutexGuard lock;
    // The send built-ins compare this flag with their own kind to warn about mixing the two
    // families. It is set on each connect, so a socket can change family by connecting again.
    socket->raw = false;
    SetNumber(result, ConnectWrap(socket, Arg_GetString(args, 1), Arg_GetInt32(args, 2), true));
}

// Starts a connect and returns at once. The raw variant differs in two ways: it runs no handshake,
// and its argument count was already checked by Arg_Exactly.
void ConnectAsync(RValue& result, int argc, RValue* args, bool raw, const char* name)
{
    SetNumber(result, -1);
    if (RefusedAsWallpaper(name)) return;
    SocketMutexGuard lock;
    StartNetwork();
    zqSocket* socket = ConnectTarget(argc, args, !raw);
    if (socket == nullptr) return;
    // ConnectWrap chooses its path by this global, so it is forced on for one call and then put
    // back, which preserves the script's own network_set_config choice.
    const bool saved = g_network_async_connect;
    g_network_async_connect = true;
    socket->raw = raw;
    const int32_t r = ConnectWrap(socket, Arg_GetString(args, 1), Arg_GetInt32(args, 2), !raw);
    g_network_async_connect = saved;
    // The script gets the socket's id, not a status, to match against the connect result posted
    // later. A connect that fails at once leaves -1.
    if (r >= 0) SetNumber(result, socket->socketId);
}

void F_NetworkConnectAsync(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    ConnectAsync(result, argc, args, false, "network_connect_async");
}

void F_NetworkConnectRawAsync(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    ConnectAsync(result, argc, args, true, "network_connect_raw_async");
}

void F_NetworkConnectRaw(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetNumber(result, -1);
    if (RefusedAsWallpaper("network_connect_raw")) return;
    SocketMutexGuard lock;
    StartNetwork();
    zqSocket* socket = ConnectTarget(argc, args, false);
    if (socket == nullptr) return;
    socket->raw = true;
    const char* host = Arg_GetString(args, 1);
    const int32_t port = Arg_GetInt32(args, 2);
    // A WebSocket needs ConnectWrap to parse its URL and create its client, with the handshake
    // turned off. Other sockets connect directly, and the code from Connect is returned as it is.
    SetNumber(result, socket->type == 6 || socket->type == 7 ? ConnectWrap(socket, host, port, false)
                                                             : socket->Connect(host, port));
}

// The socket of a send built-in, or null after its texts.
zqSocket* SendTarget(int32_t index, const char* serverText, const char* streamText)
{
    // A free or out-of-range slot gives null without any text; only the two kinds of misuse below
    // are logged.
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kSocketSlots) || !g_SocketSlots[index].inUse)
        return nullptr;
    zqSocket* socket = g_SocketSlots[index].socket;
    // A slot in use without a socket is taken to hold a server, which these calls cannot send
    // through.
    if (socket == nullptr) {
        DebugConsole.Output("%s", serverText);
        return nullptr;
    }
    if (!Socket_IsStreamKind(socket->type)) {
        DebugConsole.Output("%s", streamText);
        return nullptr;
    }
    return socket;
}

void F_NetworkSendPacket(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(result, -1);
    if (RefusedAsWallpaper("network_send_packet")) return;
    SocketMutexGuard lock;
    zqSocket* socket = SendTarget(Arg_GetInt32(args, 0),
                                  "network_send_packet() - can only be used on TCP sockets (not servers)\n",
                                  "network_send_packet() - can only be used on TCP sockets\n");
    if (socket == nullptr) return;
    // Only a warning: the packet is still sent with its framing.
    if (socket->raw)
        DebugConsole.Output(
            "WARNING: network_send_packet() called on RAW socket - you appear to be mixing raw/non-raw APIs.\n");
    IBuffer* buffer = BufferArg(args, 1);
    if (buffer == nullptr) return;
    const int32_t size = ClampSize(buffer, Arg_GetInt32(args, 2));
    if (socket->type == 6 || socket->type == 7) {
        // The third argument asks for the packet framing, which network_send_raw leaves out, and
        // the fourth marks text. The script gets back the size after clamping, not the value
        // SendWebSocket returned.
        SetNumber(result, socket->SendWebSocket(buffer->m_pData, size, true, false) >= 0 ? size : -1);
    } else {
        SetNumber(result, socket->SendPacket(buffer->m_pData, size));
    }
}

void F_NetworkSendRaw(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetNumber(result, -1);
    if (RefusedAsWallpaper("network_send_raw")) return;
    // Checked here because this built-in is registered without Arg_Exactly: its fourth argument is
    // optional and counts as 0 when left out.
    if (!Arg_CheckCount(argc, 3, 4)) return;
    SocketMutexGuard lock;
    const int32_t options = argc > 3 ? Arg_GetInt32(args, 3) : 0;
    // The options act as bits, 1 for binary and 2 for text, so 3 asks for both. It is tested ahead
    // of the range check to get its own message.
    if (options == 3) {
        ReportRuntimeError("network_send_raw() - Invalid combined use of network_send_binary and network_send_text");
        return;
    }
    if (options > 3 || options < 0) {
        ReportRuntimeError("network_send_raw() - Invalid 'options' parameter");
        return;
    }
    zqSocket* socket = SendTarget(Arg_GetInt32(args, 0),
                                  "network_send_raw() - can only be used on TCP sockets (not servers)\n",
                                  "network_send_raw() - can only be used on TCP sockets\n");
    if (socket == nullptr) return;
    if (!socket->raw)
        DebugConsole.Output(
            "WARNING: network_send_raw() called on NON-RAW socket - you appear to be mixing raw/non-raw APIs.\n");
    IBuffer* buffer = BufferArg(args, 1);
    if (buffer == nullptr) return;
    const int32_t size = ClampSize(buffer, Arg_GetInt32(args, 2));
    if (socket->type == 6 || socket->type == 7) {
        // Only option 2 sends text; 0 and 1 both send binary.
        SetNumber(result, socket->SendWebSocket(buffer->m_pData, size, false, options == 2) >= 0 ? size : -1);
        return;
    }
    // The binary and text options have a meaning only for WebSocket messages, so from here on only
    // 0 gets through.
    if (options == 1) {
        ReportRuntimeError("network_send_raw() - Invalid use of network_send_binary option with non-WebSocket socket");
        return;
    }
    if (options == 2) {
        ReportRuntimeError("network_send_raw() - Invalid use of network_send_text option with non-WebSocket socket");
        return;
    }
    SetNumber(result, socket->Send(buffer->m_pData, size));
}

void F_NetworkSendBroadcast(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(result, -1);
    if (RefusedAsWallpaper("network_send_broadcast")) return;
    SocketMutexGuard lock;
    StartNetwork();
    IBuffer* buffer = BufferArg(args, 2);
    if (buffer == nullptr) {
        ReportRuntimeError("Illegal Buffer ID");
        return;
    }
    const int32_t index = Arg_GetInt32(args, 0);
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kSocketSlots) || !g_SocketSlots[index].inUse) {
        DebugConsole.Output("network_send_broadcast - invalid socket ID specified (%d)\n", index);
        return;
    }
    const SocketSlot& slot = g_SocketSlots[index];
    // A server broadcasts through its listener, so an id from either network_create_socket or
    // network_create_server works here if it is a datagram one.
    zqSocket* record = slot.socket != nullptr ? slot.socket : slot.server != nullptr ? slot.server->listener : nullptr;
    if (record == nullptr) return;
    if (Socket_IsStreamKind(record->type)) {
        DebugConsole.Output("network_send_broadcast - can only send broadcast on UDP sockets\n");
        return;
    }
    const int32_t size = ClampSize(buffer, Arg_GetInt32(args, 3));
    const int32_t r = record->Broadcast(Arg_GetInt32(args, 1), buffer->m_pData, size);
    // Success reports the size after clamping and a failure passes on the negative code from
    // Broadcast.
    SetNumber(result, r >= 0 ? size : r);
}

// Passes the buffer on as an index and the size unclamped, unlike the other sends, so checking
// both is up to Network_SendUdp. The two built-ins on top of it differ only in framed.
void SendUdp(RValue& result, RValue* args, bool framed, const char* name)
{
    SetNumber(result, -1);
    if (RefusedAsWallpaper(name)) return;
    const int32_t buffer = Arg_GetRefIndex(args, 3, REFTYPE_BUFFER, Buffer_GetCapacity(), nullptr, true, true);
    SetNumber(result, Network_SendUdp(Arg_GetInt32(args, 0), Arg_GetString(args, 1), Arg_GetInt32(args, 2), buffer,
                                      Arg_GetInt32(args, 4), framed, name));
}

void F_NetworkSendUdp(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SendUdp(result, args, true, "network_send_udp");
}

void F_NetworkSendUdpRaw(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SendUdp(result, args, false, "network_send_udp_raw");
}

void F_NetworkResolve(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // An empty string is the answer whenever the name cannot be resolved or the call is refused.
    RValue_MakeString(&result, "");
    if (RefusedAsWallpaper("network_resolve")) return;
    char* text;
    {
        SocketMutexGuard lock;
        StartNetwork();
        // Yields an array that this function owns, or null. It is freed at the end, so the result
        // needs its own copy; delete[] accepts the null case.
        text = Network_ResolveToText(Arg_GetString(args, 0));
    }
    if (text != nullptr) RValue_AssignString(&result, text);
    delete[] text;
}

void F_NetworkDestroy(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Clears the value and flags before the kind is changed to undefined.
    SetNumber(result, 0);
    result.kind = KIND_UNDEFINED;
    if (RefusedAsWallpaper("network_destroy")) return;
    Socket_DestroyAt(Arg_GetInt32(args, 0));
}

// Gives the record that options apply to: the listener for a server, otherwise the socket. Null
// covers a bad index, a free slot and a server without a listener.
zqSocket* SlotRecord(int32_t index)
{
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kSocketSlots) || !g_SocketSlots[index].inUse)
        return nullptr;
    const SocketSlot& slot = g_SocketSlots[index];
    return slot.server != nullptr ? slot.server->listener : slot.socket;
}

void F_NetworkSetTimeout(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(result, 0);
    if (RefusedAsWallpaper("network_set_timeout")) return;
    const int32_t index = Arg_GetInt32(args, 0);
    SocketMutexGuard lock;
    zqSocket* record = SlotRecord(index);
    if (record == nullptr) return;
    // Any non-zero code from SetTimeouts reaches the script as -1.
    SetNumber(result, record->SetTimeouts(Arg_GetUInt32(args, 1), Arg_GetUInt32(args, 2)) == 0 ? 0 : -1);
}

// Options 0 and 1 set globals for the whole network layer, while 2 to 8 act on the socket or
// server named by the second argument. Only the first argument is guaranteed by the count check,
// so each branch tests argc before reading further.
void F_NetworkSetConfig(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetNumber(result, 0);
    if (RefusedAsWallpaper("network_set_config")) return;
    if (!Arg_CheckCount(argc, 1, -1)) return;
    SocketMutexGuard lock;
    const int32_t option = Arg_GetInt32(args, 0);
    if (option == 0 || option == 1) {
        if (argc < 2) return;
        if (option == 0) {
            // In milliseconds. InTime reads the global afresh at each poll, so a new value also
            // applies to connects already under way.
            g_network_connect_timeout = Arg_GetInt32(args, 1);
        } else {
            g_network_async_connect = Arg_GetBool(args, 1);
        }
        return;
    }
    if (option < 2 || option > 8) {
        SetNumber(result, -1);
        ReportRuntimeError("network_set_config : unknown parameter");
        return;
    }
    if (argc < 2) return;
    const int32_t index = Arg_GetInt32(args, 1);
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(kSocketSlots) || !g_SocketSlots[index].inUse) return;
    SocketSlot& slot = g_SocketSlots[index];
    zqSocket* record = slot.server != nullptr ? slot.server->listener : slot.socket;
    switch (option) {
    case 2:
    case 3:
        if (slot.server != nullptr) {
            ReportRuntimeError(option == 2 ? "unable to enable reliable UDP on a server it must be a socket"
                                           : "unable to disable reliable UDP on a server it must be a socket");
            return;
        }
        // ReceiveDatagrams looks at this flag for each packet, so the change takes effect from the
        // next one.
        if (slot.socket != nullptr) slot.socket->reliable = option == 2;
        return;
    case 4:
        if (record != nullptr) SetNumber(result, record->SetLinger());
        return;
    case 5:
        if (slot.server != nullptr) {
            ReportRuntimeError("unable to set WS Protocol on a server it must be a socket");
            return;
        }
        if (slot.socket != nullptr && argc > 2) {
            delete[] slot.socket->webSocketProtocol;
            const char* text = Arg_GetString(args, 2);
            // One byte more for the terminator: a name of 4 characters takes 5 bytes. The record
            // owns the array, which is why the previous one is deleted when the option is set
            // again.
            slot.socket->webSocketProtocol = new char[std::strlen(text) + 1];
            std::strcpy(slot.socket->webSocketProtocol, text);
        }
        return;
    case 6:
    case 7:
        if (record != nullptr) record->SetMulticast(option == 6);
        return;
    case 8:
        // StartWebSocketClient hands the limit to the client it creates, so for a client WebSocket
        // it should be set before connecting.
        if (record != nullptr && argc > 2) record->messageLimit = Arg_GetInt32(args, 2);
        return;
    default:
        return;
    }
}

}  // namespace

// Empties the socket table, then registers the built-ins. Blanking a slot frees nothing, so this
// has to run before any socket or server exists.
void Function_Network_Register()
{
    {
        SocketMutexGuard lock;
        for (SocketSlot& slot : g_SocketSlots) slot = SocketSlot{};
    }
    // Arg_Exactly wraps a built-in with a check for exactly that many arguments, so the function
    // behind it may read them without looking at argc.
    Function_Add("network_create_socket", Arg_Exactly<F_NetworkCreateSocket, 1>, 1, true);
    Function_Add("network_create_socket_ext", Arg_Exactly<F_NetworkCreateSocketExt, 2>, 2, true);
    Function_Add("network_create_server", Arg_Exactly<F_NetworkCreateServer, 3>, 3, true);
    Function_Add("network_create_server_raw", Arg_Exactly<F_NetworkCreateServerRaw, 3>, 3, true);
    // Registered bare, as is network_connect_async: ConnectTarget checks their count and reports
    // its own error.
    Function_Add("network_connect", F_NetworkConnect, 3, true);
    Function_Add("network_connect_raw", Arg_Exactly<F_NetworkConnectRaw, 3>, 3, true);
    Function_Add("network_connect_async", F_NetworkConnectAsync, 3, true);
    Function_Add("network_connect_raw_async", Arg_Exactly<F_NetworkConnectRawAsync, 3>, 3, true);
    Function_Add("network_send_packet", Arg_Exactly<F_NetworkSendPacket, 3>, 3, true);
    Function_Add("network_send_raw", F_NetworkSendRaw, 3, true);
    Function_Add("network_send_broadcast", Arg_Exactly<F_NetworkSendBroadcast, 4>, 4, true);
    Function_Add("network_send_udp", Arg_Exactly<F_NetworkSendUdp, 5>, 5, true);
    Function_Add("network_send_udp_raw", Arg_Exactly<F_NetworkSendUdpRaw, 5>, 5, true);
    Function_Add("network_resolve", Arg_Exactly<F_NetworkResolve, 1>, 1, true);
    Function_Add("network_destroy", Arg_Exactly<F_NetworkDestroy, 1>, 1, true);
    Function_Add("network_set_timeout", Arg_Exactly<F_NetworkSetTimeout, 3>, 3, true);
    // The count of -1 goes with a variable number of arguments, which depends on the option; the
    // function checks argc itself.
    Function_Add("network_set_config", F_NetworkSetConfig, -1, true);
}
