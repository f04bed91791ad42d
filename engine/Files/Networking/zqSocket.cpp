// The socket record's life and its operating-system operations, the
// process-wide resolver and interface set, and the SocketSet.

#include "engine/Files/Networking/zqSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Networking/Network_Clock.h"
#include "engine/Files/Window/OS_Info.h"

// Connect reads this at each call, so a new value applies from the next connect that waits; 50000
// is 50 seconds.
int32_t g_network_connect_timeout = 50000;
// When true, Connect returns 0 as soon as the attempt is under way, so 0 then does not mean
// connected; CheckConnect tells the outcome.
bool g_network_async_connect = false;
bool g_network_winsock_started = false;
int32_t g_network_last_error = 0;
// Ordered interface indexes. Broadcast sends one multicast datagram for each, and SetMulticast
// passes the set on as the groups to be in.
std::set<uint32_t> g_network_interfaces;

namespace {

constexpr int32_t kDefaultReceiveBuffer = 4096;

// ff02::1 is link-local, so the same address exists on every link and the scope has to name the
// interface to send through. The port is cut to 16 bits before it goes into network byte order:
// 65537 becomes 1.
hostnet::Address AllNodes(uint32_t interfaceIndex, int32_t port)
{
    hostnet::Address a;
    inet_pton(AF_INET6, "ff02::1", a.addr);
    a.port = htons(static_cast<uint16_t>(port));
    a.scope = interfaceIndex;
    return a;
}

}  // namespace

// Replaces the kept bytes, it does not append. Only the first used bytes are valid: keeping 10
// bytes and then 3 leaves data 10 long with used at 3.
void SocketBytes::Keep(const uint8_t* bytes, int32_t n)
{
    if (n <= 0) {
        used = 0;
        return;
    }
    if (static_cast<int32_t>(data.size()) < n) data.resize(static_cast<size_t>(n));
    // The source may be the tail of this same buffer, hence memmove. Such a tail is never longer
    // than data, so the resize above cannot have moved the storage under it.
    std::memmove(data.data(), bytes, static_cast<size_t>(n));
    used = n;
}

zqSocket::zqSocket(int32_t type_, int32_t limit) : type(type_), messageLimit(limit) {}

// Takes over a handle that is already open; the destructor closes it.
zqSocket::zqSocket(int32_t type_, int32_t limit, int64_t accepted, bool withReceiveBuffer)
    : osSocket(accepted), type(type_), messageLimit(limit)
{
    if (withReceiveBuffer) AllocReceiveBuffer(kDefaultReceiveBuffer);
}

zqSocket::~zqSocket() { Destroy(); }

// Zero or a negative size leaves the buffer empty. The old content is overwritten with zeros, and
// pointers into it must not be used afterwards.
void zqSocket::AllocReceiveBuffer(int32_t size) { receiveBuffer.assign(static_cast<size_t>(size > 0 ? size : 0), 0); }

// Swapping with a temporary gives the memory back, which clear() would not do. The OS socket stays
// open and the leftovers stay kept, and webSocketProtocol is set to null so that a second call
// does not delete it twice.
void zqSocket::ReleaseResources()
{
    std::vector<uint8_t>().swap(receiveBuffer);
    std::vector<uint8_t>().swap(eventBuffer);
    std::vector<uint8_t>().swap(message);
    messageLength = 0;
    DeleteWebSocketClient();
    delete[] webSocketProtocol;
    webSocketProtocol = nullptr;
}

// Runs again from the destructor after an explicit call, so each step has to bear repeating. The
// joined groups are only forgotten, not left one by one, because closing the socket already ends
// its memberships.
void zqSocket::Destroy()
{
    ReleaseResources();
    Close();
    joinedInterfaces.clear();
    leftover = SocketBytes{};
    frameLeftover = SocketBytes{};
}

int32_t zqSocket::Create()
{
    // Only types 0, 1, 6 and 7 get an OS socket here. Type 3 is refused with -1 like 2, 4 and 5,
    // although Socket_IsStreamKind counts it as a stream.
    const bool stream = type == 0 || type == 6 || type == 7;
    if (!stream && type != 1) return -1;
    // An open handle is kept and just has its options set again.
    if (osSocket == hostnet::kNoSocket) {
        osSocket = hostnet::Open(stream);
        if (osSocket == hostnet::kNoSocket) {
            DebugConsole.Output("Error: Can't create socket\n");
            return -1;
        }
    }
    int32_t r;
    if (stream) {
        // A failing option returns its code but leaves the handle open, so a nonzero result does
        // not mean that osSocket is empty.
        if ((r = hostnet::SetNoDelay(osSocket, true)) != 0) {
            DebugConsole.Output("Error (0x%8x): Could not set socket option\n", hostnet::LastError());
            return r;
        }
        // Linger with a time of zero makes close drop unsent data and reset the connection. Here
        // it is on only for a debugger connection; Connect turns it on for whatever it connects.
        if ((r = hostnet::SetLinger(osSocket, debuggerConnection, 0)) != 0) {
            DebugConsole.Output("Error (0x%08x): Could not set socket option\n", hostnet::LastError());
            return r;
        }
    }
    // With IPV6_V6ONLY off, one IPv6 socket also reaches IPv4 peers, through mapped addresses such
    // as ::ffff:1.2.3.4. Broadcast depends on this.
    if ((r = hostnet::SetV6Only(osSocket, false)) != 0) {
        DebugConsole.Output("Error attempting to set IPV6_V6ONLY\n");
        return r;
    }
    if (hostnet::SetNonBlocking(osSocket, true) != 0) DebugConsole.Output("Error: Can't put socket into ASYNC mode\n");
    // The send timeout is tried only when the receive timeout was accepted, so the result is the
    // code of the first one that failed.
    r = hostnet::SetReceiveTimeout(osSocket, receiveTimeout);
    if (r == 0) r = hostnet::SetSendTimeout(osSocket, sendTimeout);
    return r;
}

// Tries a plain bind first and asks for address reuse only after a failure, whatever its cause.
// The result is then that of the second attempt, and SO_REUSEADDR stays set on the socket.
int32_t zqSocket::Bind(const hostnet::Address& address)
{
    int32_t r = hostnet::Bind(osSocket, address);
    if (r == 0) return 0;
    DebugConsole.Output("Error (0x%8x): Can't bind port\n", hostnet::LastError());
    DebugConsole.Output("Setting SO_REUSEADDR and retrying...");
    hostnet::SetReuseAddress(osSocket, true);
    r = hostnet::Bind(osSocket, address);
    if (r != 0) DebugConsole.Output("Error (0x%8x): Can't bind port even with SO_REUSEADDR\n", hostnet::LastError());
    return r;
}

int32_t zqSocket::Listen(int backlog)
{
    const int32_t r = hostnet::Listen(osSocket, backlog);
    if (r != 0) DebugConsole.Output("Error: Can't listen to socket\n");
    return r;
}

// The peer's address goes into this listening record and is overwritten by the next accept, so it
// has to be copied before then. The returned handle is not stored here: the caller has to wrap or
// close it.
int64_t zqSocket::Accept()
{
    const int64_t accepted = hostnet::Accept(osSocket, &peerAddress);
    if (accepted == hostnet::kNoSocket) Network_LogSocketError();
    return accepted;
}

// Resolves the host, opens a socket if there is none, starts a non-blocking connect and then
// either returns at once or waits with Poll. Failures after the connect has started close the
// socket; those before it leave an existing handle open.
int32_t zqSocket::Connect(const char* host, int32_t port_)
{
    hostnet::Address address;
    if (!Network_Resolve(host, &address)) return -1;
    address.port = htons(static_cast<uint16_t>(port_));
    if (!hostnet::AddressToTextWithPort(address, addressText, sizeof addressText)) {
        DebugConsole.Output("Socket WSAAddressToStringA failed\n");
        return -1;
    }
    port = port_;
    // Create can return -1 for a failed option with the socket open, so only a missing handle ends
    // the attempt.
    if (osSocket == hostnet::kNoSocket && Create() == -1 && osSocket == hostnet::kNoSocket) return -1;
    // These are set here as well because a handle that was already open has not passed through
    // Create in this call.
    hostnet::SetNoDelay(osSocket, true);
    if (hostnet::SetLinger(osSocket, true, 0) != 0)
        DebugConsole.Output("Error (0x%08x): Could not set socket option\n", hostnet::LastError());
    hostnet::SetV6Only(osSocket, false);
    // A blocking connect would wait as long as the OS likes; non-blocking mode lets Poll limit the
    // wait to g_network_connect_timeout.
    if (hostnet::SetNonBlocking(osSocket, true) != 0) DebugConsole.Output("ioctlsocket failed with error: %ld\n", -1L);

    const int32_t r = hostnet::Connect(osSocket, address);
    g_network_last_error = r;
    if (r != 0) {
        const int32_t error = hostnet::LastError();
        // Would-block is the normal answer of a non-blocking connect that has started. Any other
        // error is final.
        if (error != hostnet::kWSAEWOULDBLOCK) {
            DebugConsole.Output("Socket(%d): Connection to %s failed (%u)\n", socketId, host, error);
            Close();
            return r;
        }
        g_network_last_error = 0;
    }
    // The socket stays non-blocking on this path, and connectStart lets the age of the attempt be
    // measured later.
    if (g_network_async_connect) {
        connectPending = true;
        connectStart = Network_NowMicroseconds();
        return 0;
    }
    hostnet::PollItem item{osSocket, hostnet::kWantWrite | hostnet::kWantError, 0};
    const int32_t ready = hostnet::Poll(&item, 1, g_network_connect_timeout);
    int32_t pending = 0;
    const bool readable = hostnet::PendingError(osSocket, &pending);
    // Success needs a Poll answer, a writable socket and a pending error of 0. A refused connect
    // also makes Poll return 1, but with a nonzero pending error, and is logged with that code; a
    // Poll result of 0 is logged as a timeout.
    if (ready > 0 && (item.ready & hostnet::kWantWrite) && readable && pending == 0) {
        // Back to blocking mode, so that later sends and receives wait up to the socket's
        // timeouts.
        hostnet::SetNonBlocking(osSocket, false);
        return 0;
    }
    if (ready > 0) {
        if (readable) {
            DebugConsole.Output("Socket(%d): Connection to %s failed (%u)\n", socketId, host, pending);
        } else {
            DebugConsole.Output("Socket(%d): Connection to %s failed (unknown error)\n", socketId, host);
        }
    } else {
        DebugConsole.Output("Socket(%d): Connection to %s failed (timeout)\n", socketId, host);
    }
    Close();
    return -1;
}

// Asks without waiting: 1 is connected, 0 is still under way (or Poll itself failed), -1 is
// failed. It neither closes the socket nor clears connectPending, so both are left to the caller.
int32_t zqSocket::CheckConnect()
{
    hostnet::PollItem item{osSocket, hostnet::kWantWrite | hostnet::kWantError, 0};
    if (hostnet::Poll(&item, 1, 0) <= 0) return 0;
    int32_t pending = 0;
    const bool readable = hostnet::PendingError(osSocket, &pending);
    // Linux reports a refused connect as writable with SO_ERROR set, where
    // select on Windows lists it in the error set.
    if ((item.ready & hostnet::kWantWrite) && readable && pending == 0) return 1;
    if (readable) {
        DebugConsole.Output("Socket(%d): Connection failed (%u)\n", socketId, pending);
    } else {
        DebugConsole.Output("Socket(%d): Connection failed (unknown error)\n", socketId);
    }
    return -1;
}

// Resetting the handle makes a second Close harmless and lets Send and Receive answer -1 without
// an OS call.
void zqSocket::Close()
{
    if (osSocket != hostnet::kNoSocket) hostnet::Close(osSocket);
    osSocket = hostnet::kNoSocket;
}

int32_t zqSocket::Send(const void* bytes, int32_t count)
{
    if (osSocket == hostnet::kNoSocket) return -1;
    return hostnet::Send(osSocket, bytes, count, callFlags);
}

int32_t zqSocket::Receive(void* buffer, int32_t count, uint32_t flags)
{
    if (osSocket == hostnet::kNoSocket) return -1;
    return hostnet::Receive(osSocket, buffer, count, flags | callFlags);
}

int32_t zqSocket::SendTo(const char* host, int32_t port_, const void* bytes, int32_t count)
{
    hostnet::Address address;
    // An unresolved host sends nothing; the resolver's code (0 when it had no
    // usable answer) is the result, which callers take as sent.
    if (!Network_Resolve(host, &address)) return g_network_last_error;
    address.port = htons(static_cast<uint16_t>(port_));
    const int32_t sent = hostnet::SendTo(osSocket, bytes, count, address);
    if (sent < 0) {
        Network_LogSocketError();
        return -2;
    }
    // A datagram of 100 bytes gives 0 when all 100 were taken and -3 when fewer were; -2 above is
    // an OS error.
    return sent < count ? -3 : 0;
}

int32_t zqSocket::ReceiveFrom(void* buffer, int32_t count, uint32_t flags, const char** senderText,
                              int32_t* senderPort)
{
    // One buffer serves all sockets, so the sender's text lasts only until the next ReceiveFrom on
    // any of them. A failed receive leaves both outputs unwritten.
    static char s_senderText[256];
    hostnet::Address from;
    const int32_t n = hostnet::ReceiveFrom(osSocket, buffer, count, flags | callFlags, &from);
    if (n < 0) return n;
    Network_AddressToText(from, s_senderText, sizeof s_senderText);
    if (senderText != nullptr) *senderText = s_senderText;
    if (senderPort != nullptr) *senderPort = ntohs(from.port);
    return n;
}

int32_t zqSocket::BytesAvailable() { return osSocket == hostnet::kNoSocket ? 0 : hostnet::BytesAvailable(osSocket); }

int32_t zqSocket::SetTimeouts(uint32_t receiveMs, uint32_t sendMs)
{
    // Stored even without an open socket, because Create applies these values when it opens one.
    receiveTimeout = receiveMs;
    sendTimeout = sendMs;
    if (osSocket == hostnet::kNoSocket) return 0;
    int32_t r = hostnet::SetReceiveTimeout(osSocket, receiveMs);
    if (r == 0) r = hostnet::SetSendTimeout(osSocket, sendMs);
    return r;
}

int32_t zqSocket::SetLinger()
{
    const int32_t r = hostnet::SetLinger(osSocket, true, 0);
    if (r != 0) DebugConsole.Output("Error (0x%08x): Could not set socket option\n", hostnet::LastError());
    return r;
}

void zqSocket::ReadPeerAddress()
{
    // Starts from the old value; otherPort changes only when the lookup succeeds.
    int32_t peerPort = otherPort;
    if (hostnet::PeerHostText(osSocket, addressText, sizeof addressText, &peerPort)) otherPort = peerPort;
}

// The broadcast and the multicast are independent: the multicast goes out even when the broadcast
// failed, so a negative result does not mean that nothing was sent. A multicast failure replaces
// an earlier result with -2, and a multicast success does not clear one.
int32_t zqSocket::Broadcast(int32_t port_, const void* bytes, int32_t count)
{
    int32_t result = 0;
    // The OS refuses to send to the broadcast address until SO_BROADCAST is set. The flag saves
    // setting it again, and a failure is tried again at the next call.
    if (!broadcastEnabled) {
        if (hostnet::SetBroadcast(osSocket, true) != 0) {
            DebugConsole.Output("Error setting SO_BROADCAST option (%u)\n", hostnet::LastError());
            result = -1;
        } else {
            broadcastEnabled = true;
        }
    }
    if (result == 0) {
        hostnet::Address everyone;
        everyone.addr[10] = everyone.addr[11] = 0xFF;
        std::memset(everyone.addr + 12, 0xFF, 4);
        everyone.port = htons(static_cast<uint16_t>(port_));
        const int32_t sent = hostnet::SendTo(osSocket, bytes, count, everyone);
        if (sent < 0) {
            DebugConsole.Output("Error sending broadcast message to 255.255.255.255:%d (%u)\n", port_,
                                hostnet::LastError());
            result = -2;
        } else if (sent < count) {
            result = -3;
        }
    }
    if (multicast) {
        for (uint32_t index : g_network_interfaces) {
            if (hostnet::SendTo(osSocket, bytes, count, AllNodes(index, port_)) < 0) {
                DebugConsole.Output("Failed to send multicast message to [FF02::1%%%u]:%d: (%u)\n", index, port_,
                                    hostnet::LastError());
                result = -2;
            }
        }
    }
    return result;
}

// The flag is stored for every type, but only type 1 joins groups. Turning it off passes an empty
// set, which leaves each joined group.
void zqSocket::SetMulticast(bool on)
{
    multicast = on;
    if (type != 1) return;
    SyncMulticastGroups(on ? g_network_interfaces : std::set<uint32_t>());
}

// Changes only the difference between the joined groups and the target: with 2 and 3 joined and a
// target of 3 and 5, it leaves 2, keeps 3 and joins 5.
void zqSocket::SyncMulticastGroups(const std::set<uint32_t>& target)
{
    for (auto it = joinedInterfaces.begin(); it != joinedInterfaces.end();) {
        if (target.count(*it) != 0) {
            ++it;
            continue;
        }
        if (hostnet::SetAllNodesGroup(osSocket, *it, false) != 0)
            DebugConsole.Output("[Socket %d] Failed to leave multicast group FF02::1%%%u (error code %u)\n", socketId,
                                *it, hostnet::LastError());
        // Forgotten even when leaving failed, so an interface that comes back later is joined
        // afresh. Erase returns the next position, which keeps the loop valid.
        it = joinedInterfaces.erase(it);
    }
    for (uint32_t index : target) {
        if (joinedInterfaces.count(index) != 0) continue;
        if (hostnet::SetAllNodesGroup(osSocket, index, true) == 0) {
            // Recorded only on success, so a failed join is tried again at the next call.
            joinedInterfaces.insert(index);
        } else {
            DebugConsole.Output("[Socket %d] Failed to join multicast group FF02::1%%%u (error code %u)\n", socketId,
                                index, hostnet::LastError());
        }
    }
}

// ---- Process-wide ----------------------------------------------------------

int32_t Network_Startup()
{
    // Nothing to start on this platform: interface changes are read from a
    // netlink socket when the poll refreshes the interface set.
    hostnet::MarkInterfacesChanged();
    return 0;
}

bool Network_RefreshInterfaces() { return hostnet::RefreshInterfaces(&g_network_interfaces); }

// The resolver can report code 0 and still find nothing, so a false result may leave
// g_network_last_error at 0.
bool Network_Resolve(const char* host, hostnet::Address* out)
{
    bool found = false;
    g_network_last_error = hostnet::Resolve(host, out, &found);
    return g_network_last_error == 0 && found;
}

bool Network_AddressToText(const hostnet::Address& address, char* text, int32_t size)
{
    return hostnet::AddressToText(address, text, size);
}

char* Network_ResolveToText(const char* host)
{
    hostnet::Address address;
    if (!Network_Resolve(host, &address)) return nullptr;
    char* text = new char[64];
    if (!Network_AddressToText(address, text, 64)) {
        delete[] text;
        return nullptr;
    }
    return text;
}

// Reads the last OS error, so it has to run straight after the failed call, before another one can
// change it. A code that is not in the table prints nothing.
void Network_LogSocketError()
{
    struct Entry {
        int32_t code;
        const char* text;
    };
    static const Entry kTexts[] = {
        {hostnet::kWSAEINTR, "Error (WSAEINTR): interrupted system call\n"},
        {hostnet::kWSAEBADF, "Error (WSAEBADF): bad file number\n"},
        {hostnet::kWSAEACCES, "Error (WSAEACCES): permission denied\n"},
        {hostnet::kWSAEFAULT, "Error (WSAEFAULT): bad address\n"},
        {hostnet::kWSAEINVAL, "Error (WSAEINVAL): invalid argument\n"},
        {hostnet::kWSAEMFILE, "Error (WSAEMFILE): too many open files\n"},
        {hostnet::kWSAEWOULDBLOCK, "Error (WSAEWOULDBLOCK): operation would block\n"},
        {hostnet::kWSAEINPROGRESS, "Error (WSAEINPROGRESS): operation now in progress\n"},
        {hostnet::kWSAEALREADY, "Error (WSAEALREADY): operation already in progress\n"},
        {hostnet::kWSAENOTSOCK, "Error (WSAENOTSOCK): socket operation on non-socket\n"},
        {hostnet::kWSAEDESTADDRREQ, "Error (WSAEDESTADDRREQ): destination address required\n"},
        {hostnet::kWSAEPROTOTYPE, "Error (WSAEPROTOTYPE): protocol wrong type for socket\n"},
        {hostnet::kWSAEPROTONOSUPPORT, "Error (WSAEPROTONOSUPPORT): protocol not suppported\n"},
        {hostnet::kWSAEOPNOTSUPP, "Error (WSAEOPNOTSUPP): operation not supported on socket\n"},
        {hostnet::kWSAETIMEDOUT, "Error (WSAETIMEDOUT): Connection timed out.\n"},
        {hostnet::kWSAECONNREFUSED, "Error (WSAECONNREFUSED): Connection refused.\n"},
        {hostnet::kWSASERVICE_NOT_FOUND, "Error (WSASERVICE_NOT_FOUND): (Winsock2)\n"},
    };
    const int32_t code = hostnet::LastError();
    for (const Entry& e : kTexts)
        if (e.code == code) DebugConsole.Output("%s", e.text);
}

bool Network_IsWindows8OrNewer() { return true; }

// The answer is 2 or 0, never 1, so compare with zero.
int32_t Network_IsConnected() { return OS_IsNetworkConnected() ? 2 : 0; }

// ---- SocketSet -------------------------------------------------------------

void SocketSet::Clear()
{
    // The set does not own its records: they are dropped here, not deleted.
    records_.clear();
    for (int k = 0; k < 3; ++k) {
        master_[k].clear();
        working_[k].clear();
        uses_[k] = 0;
    }
}

// The handle is copied now and Remove looks it up again through osSocket. A record therefore has
// to be removed before its socket is closed, as Close resets that field and the old handle would
// stay in the set.
bool SocketSet::Add(zqSocket* record, bool read, bool write, bool error)
{
    if (Count() >= kCapacity) return false;
    const bool wanted[3] = {read, write, error};
    for (int k = 0; k < 3; ++k) {
        if (!wanted[k]) continue;
        auto& set = master_[k];
        if (std::find(set.begin(), set.end(), record->osSocket) == set.end() &&
            static_cast<int32_t>(set.size()) < kCapacity)
            set.push_back(record->osSocket);
        // The first use of a kind drops old results, so IsSet cannot answer from an earlier
        // Select.
        if (uses_[k]++ == 0) working_[k].clear();
    }
    records_.push_back(record);
    return true;
}

bool SocketSet::Remove(zqSocket* record)
{
    auto it = std::find(records_.begin(), records_.end(), record);
    if (it == records_.end()) return false;
    for (int k = 0; k < 3; ++k) {
        auto found = std::find(master_[k].begin(), master_[k].end(), record->osSocket);
        // The record was not added for this kind, so its use count stays as it is.
        if (found == master_[k].end()) continue;
        master_[k].erase(found);
        --uses_[k];
    }
    *it = records_.back();
    // The last record has moved into the gap, so positions are not stable: removing position 0 of
    // three puts the former position 2 there. A loop that removes by position has to look at the
    // same position again.
    records_.pop_back();
    return true;
}

int32_t SocketSet::Select(int32_t milliseconds)
{
    std::vector<hostnet::PollItem> items;
    // Emptied before the wait, so that after a timeout or an error IsSet finds nothing ready.
    for (int k = 0; k < 3; ++k) working_[k].clear();
    for (int k = 0; k < 3; ++k) {
        if (uses_[k] <= 0) continue;
        for (int64_t handle : master_[k]) {
            // A handle wanted for several kinds becomes one poll item with its bits combined: read
            // and error give 1 | 4 = 5.
            auto found = std::find_if(items.begin(), items.end(), [&](const hostnet::PollItem& i) { return i.handle == handle; });
            if (found == items.end()) {
                items.push_back({handle, 0, 0});
                found = items.end() - 1;
            }
            // Bit k stands for kind k, so the order of Kind has to match the bits Poll uses.
            found->want |= static_cast<uint8_t>(1u << k);
        }
    }
    const int32_t r = hostnet::Poll(items.data(), static_cast<int32_t>(items.size()), milliseconds);
    if (r <= 0) return r;
    int32_t count = 0;
    for (const hostnet::PollItem& item : items) {
        for (int k = 0; k < 3; ++k) {
            if (item.ready & (1u << k)) {
                working_[k].push_back(item.handle);
                ++count;
            }
        }
    }
    // Counts ready kinds, not sockets: one socket that is both readable and writable adds 2.
    return count;
}

// Answers from the last Select, but finds the record by its present position and handle, so
// results should be read before records are removed or closed.
bool SocketSet::IsSet(int32_t position, Kind kind) const
{
    if (position < 0 || position >= Count() || uses_[kind] <= 0) return false;
    const auto& set = working_[kind];
    return std::find(set.begin(), set.end(), records_[position]->osSocket) != set.end();
}

zqSocket* SocketSet::Item(int32_t position) const
{
    return position >= 0 && position < Count() ? records_[position] : nullptr;
}
