// BSD sockets behind the engine's socket record.

#include "host/net/Socket.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace hostnet {
namespace {

thread_local int32_t t_lastError = 0;
// Decided at the first socket: whether the kernel gives IPv6 sockets.
std::atomic<int> g_family{0};

int32_t Fail()
{
    t_lastError = ErrorFromErrno(errno);
    return -1;
}

int Family()
{
    int family = g_family.load(std::memory_order_acquire);
    if (family != 0) return family;
    const int probe = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    family = probe >= 0 ? AF_INET6 : AF_INET;
    if (probe >= 0) close(probe);
    g_family.store(family, std::memory_order_release);
    return family;
}

bool IsMapped(const uint8_t a[16])
{
    static const uint8_t prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    return std::memcmp(a, prefix, 12) == 0;
}

// The kernel's form of an engine address for a socket of the layer's family.
socklen_t ToNative(const Address& in, sockaddr_storage* out)
{
    std::memset(out, 0, sizeof *out);
    if (Family() == AF_INET6) {
        auto* six = reinterpret_cast<sockaddr_in6*>(out);
        six->sin6_family = AF_INET6;
        six->sin6_port = in.port;
        six->sin6_flowinfo = in.flow;
        std::memcpy(&six->sin6_addr, in.addr, 16);
        six->sin6_scope_id = in.scope;
        return sizeof(sockaddr_in6);
    }
    auto* four = reinterpret_cast<sockaddr_in*>(out);
    four->sin_family = AF_INET;
    four->sin_port = in.port;
    static const uint8_t any[16] = {};
    if (IsMapped(in.addr)) {
        std::memcpy(&four->sin_addr, in.addr + 12, 4);
    } else if (std::memcmp(in.addr, any, 16) != 0) {
        four->sin_addr.s_addr = htonl(INADDR_NONE);  // unreachable on an IPv4-only kernel
    }
    return sizeof(sockaddr_in);
}

bool FromNative(const sockaddr* in, Address* out)
{
    *out = Address{};
    if (in->sa_family == AF_INET6) {
        const auto* six = reinterpret_cast<const sockaddr_in6*>(in);
        out->port = six->sin6_port;
        out->flow = six->sin6_flowinfo;
        std::memcpy(out->addr, &six->sin6_addr, 16);
        out->scope = six->sin6_scope_id;
        return true;
    }
    if (in->sa_family == AF_INET) {
        const auto* four = reinterpret_cast<const sockaddr_in*>(in);
        out->port = four->sin_port;
        out->addr[10] = 0xFF;
        out->addr[11] = 0xFF;
        std::memcpy(out->addr + 12, &four->sin_addr, 4);
        return true;
    }
    return false;
}

int32_t Option(int64_t handle, int level, int name, const void* value, socklen_t size)
{
    return setsockopt(static_cast<int>(handle), level, name, value, size) == 0 ? 0 : Fail();
}

int32_t Timeout(int64_t handle, int name, uint32_t milliseconds)
{
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(milliseconds / 1000);
    tv.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    return Option(handle, SOL_SOCKET, name, &tv, sizeof tv);
}

// The interface-change flag and the netlink socket that raises it.
std::atomic<bool> g_interfacesChanged{true};
std::atomic<int> g_netlink{-2};

void DrainNetlink()
{
    int fd = g_netlink.load();
    if (fd == -2) {
        fd = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
        if (fd >= 0) {
            sockaddr_nl local{};
            local.nl_family = AF_NETLINK;
            local.nl_groups = RTMGRP_IPV6_IFADDR;
            if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
                close(fd);
                fd = -1;
            }
        }
        int expected = -2;
        if (!g_netlink.compare_exchange_strong(expected, fd) && fd >= 0) {
            close(fd);
            fd = expected;
        }
    }
    if (fd < 0) return;
    char buffer[4096];
    while (recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) g_interfacesChanged.store(true);
}

}  // namespace

int32_t ErrorFromErrno(int error)
{
    switch (error) {
    case EINTR: return kWSAEINTR;
    case EBADF: return kWSAEBADF;
    case EACCES: case EPERM: return kWSAEACCES;
    case EFAULT: return kWSAEFAULT;
    case EINVAL: return kWSAEINVAL;
    case EMFILE: case ENFILE: return kWSAEMFILE;
    case EAGAIN: case EINPROGRESS: return kWSAEWOULDBLOCK;
    case EALREADY: return kWSAEALREADY;
    case ENOTSOCK: return kWSAENOTSOCK;
    case EDESTADDRREQ: return kWSAEDESTADDRREQ;
    case EMSGSIZE: return kWSAEMSGSIZE;
    case EPROTOTYPE: return kWSAEPROTOTYPE;
    case EPROTONOSUPPORT: case EAFNOSUPPORT: return kWSAEPROTONOSUPPORT;
    case EOPNOTSUPP: return kWSAEOPNOTSUPP;
    case EADDRINUSE: return kWSAEADDRINUSE;
    case EADDRNOTAVAIL: return kWSAEADDRNOTAVAIL;
    case ENETUNREACH: return kWSAENETUNREACH;
    case ECONNABORTED: return kWSAECONNABORTED;
    case ECONNRESET: case EPIPE: return kWSAECONNRESET;
    case ENOTCONN: return kWSAENOTCONN;
    case ETIMEDOUT: return kWSAETIMEDOUT;
    case ECONNREFUSED: return kWSAECONNREFUSED;
    case EHOSTUNREACH: return kWSAEHOSTUNREACH;
    default: return error == 0 ? 0 : kWSAEINVAL;
    }
}

int32_t LastError() { return t_lastError; }

int64_t Open(bool stream)
{
    const int fd = socket(Family(), (stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, stream ? IPPROTO_TCP : IPPROTO_UDP);
    if (fd < 0) return Fail(), kNoSocket;
    return fd;
}

void Close(int64_t handle)
{
    if (handle >= 0) close(static_cast<int>(handle));
}

int32_t SetNoDelay(int64_t handle, bool on)
{
    const int value = on ? 1 : 0;
    return Option(handle, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value);
}

int32_t SetLinger(int64_t handle, bool on, int seconds)
{
    linger value{on ? 1 : 0, seconds};
    return Option(handle, SOL_SOCKET, SO_LINGER, &value, sizeof value);
}

int32_t SetV6Only(int64_t handle, bool on)
{
    if (Family() != AF_INET6) return 0;
    const int value = on ? 1 : 0;
    return Option(handle, IPPROTO_IPV6, IPV6_V6ONLY, &value, sizeof value);
}

int32_t SetNonBlocking(int64_t handle, bool on)
{
    const int fd = static_cast<int>(handle);
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0) return Fail();
    return fcntl(fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0 ? 0 : Fail();
}

int32_t SetReceiveTimeout(int64_t handle, uint32_t milliseconds) { return Timeout(handle, SO_RCVTIMEO, milliseconds); }
int32_t SetSendTimeout(int64_t handle, uint32_t milliseconds) { return Timeout(handle, SO_SNDTIMEO, milliseconds); }

int32_t SetReuseAddress(int64_t handle, bool on)
{
    const int value = on ? 1 : 0;
    return Option(handle, SOL_SOCKET, SO_REUSEADDR, &value, sizeof value);
}

int32_t SetBroadcast(int64_t handle, bool on)
{
    const int value = on ? 1 : 0;
    return Option(handle, SOL_SOCKET, SO_BROADCAST, &value, sizeof value);
}

int32_t SetAllNodesGroup(int64_t handle, uint32_t interfaceIndex, bool join)
{
    if (Family() != AF_INET6) return t_lastError = kWSAEOPNOTSUPP, -1;
    ipv6_mreq request{};
    inet_pton(AF_INET6, "ff02::1", &request.ipv6mr_multiaddr);
    request.ipv6mr_interface = interfaceIndex;
    return Option(handle, IPPROTO_IPV6, join ? IPV6_JOIN_GROUP : IPV6_LEAVE_GROUP, &request, sizeof request);
}

bool PendingError(int64_t handle, int32_t* code)
{
    int value = 0;
    socklen_t size = sizeof value;
    if (getsockopt(static_cast<int>(handle), SOL_SOCKET, SO_ERROR, &value, &size) != 0) return false;
    *code = ErrorFromErrno(value);
    return true;
}

int32_t Bind(int64_t handle, const Address& address)
{
    sockaddr_storage native;
    const socklen_t size = ToNative(address, &native);
    return bind(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&native), size) == 0 ? 0 : Fail();
}

int32_t Listen(int64_t handle, int backlog)
{
    return listen(static_cast<int>(handle), backlog) == 0 ? 0 : Fail();
}

int64_t Accept(int64_t handle, Address* peer)
{
    sockaddr_storage native{};
    socklen_t size = sizeof native;
    const int fd = accept4(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&native), &size, SOCK_CLOEXEC);
    if (fd < 0) return Fail(), kNoSocket;
    if (peer != nullptr) FromNative(reinterpret_cast<sockaddr*>(&native), peer);
    return fd;
}

int32_t Connect(int64_t handle, const Address& address)
{
    sockaddr_storage native;
    const socklen_t size = ToNative(address, &native);
    return connect(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&native), size) == 0 ? 0 : Fail();
}

int32_t Send(int64_t handle, const void* bytes, int32_t count, uint32_t flags)
{
    const ssize_t n = send(static_cast<int>(handle), bytes, static_cast<size_t>(count < 0 ? 0 : count),
                           static_cast<int>(flags) | MSG_NOSIGNAL);
    return n < 0 ? Fail() : static_cast<int32_t>(n);
}

int32_t Receive(int64_t handle, void* buffer, int32_t count, uint32_t flags)
{
    const ssize_t n = recv(static_cast<int>(handle), buffer, static_cast<size_t>(count < 0 ? 0 : count),
                           static_cast<int>(flags));
    return n < 0 ? Fail() : static_cast<int32_t>(n);
}

int32_t SendTo(int64_t handle, const void* bytes, int32_t count, const Address& to)
{
    sockaddr_storage native;
    const socklen_t size = ToNative(to, &native);
    const ssize_t n = sendto(static_cast<int>(handle), bytes, static_cast<size_t>(count < 0 ? 0 : count), MSG_NOSIGNAL,
                             reinterpret_cast<sockaddr*>(&native), size);
    return n < 0 ? Fail() : static_cast<int32_t>(n);
}

int32_t ReceiveFrom(int64_t handle, void* buffer, int32_t count, uint32_t flags, Address* from)
{
    sockaddr_storage native{};
    socklen_t size = sizeof native;
    const ssize_t n = recvfrom(static_cast<int>(handle), buffer, static_cast<size_t>(count < 0 ? 0 : count),
                               static_cast<int>(flags), reinterpret_cast<sockaddr*>(&native), &size);
    if (n < 0) return Fail();
    if (from != nullptr && !FromNative(reinterpret_cast<sockaddr*>(&native), from)) *from = Address{};
    return static_cast<int32_t>(n);
}

int32_t BytesAvailable(int64_t handle)
{
    int value = 0;
    return ioctl(static_cast<int>(handle), FIONREAD, &value) == 0 ? value : 0;
}

bool PeerAddress(int64_t handle, Address* peer)
{
    sockaddr_storage native{};
    socklen_t size = sizeof native;
    if (getpeername(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&native), &size) != 0) return Fail(), false;
    return FromNative(reinterpret_cast<sockaddr*>(&native), peer);
}

bool PeerHostText(int64_t handle, char* text, int32_t size, int32_t* port)
{
    sockaddr_storage native{};
    socklen_t length = sizeof native;
    if (getpeername(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&native), &length) != 0) return Fail(), false;
    if (getnameinfo(reinterpret_cast<sockaddr*>(&native), length, text, static_cast<socklen_t>(size), nullptr, 0,
                    NI_NUMERICHOST) != 0) {
        return false;
    }
    Address address;
    if (FromNative(reinterpret_cast<sockaddr*>(&native), &address) && port != nullptr) *port = ntohs(address.port);
    return true;
}

bool LocalPort(int64_t handle, int32_t* port)
{
    sockaddr_storage native{};
    socklen_t size = sizeof native;
    if (getsockname(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&native), &size) != 0) return false;
    Address address;
    if (!FromNative(reinterpret_cast<sockaddr*>(&native), &address)) return false;
    *port = ntohs(address.port);
    return true;
}

int32_t Poll(PollItem* items, int32_t count, int32_t milliseconds)
{
    std::vector<pollfd> fds(static_cast<size_t>(count > 0 ? count : 0));
    for (int32_t i = 0; i < count; ++i) {
        fds[i].fd = static_cast<int>(items[i].handle);
        fds[i].events = static_cast<short>(((items[i].want & kWantRead) ? POLLIN : 0) |
                                           ((items[i].want & kWantWrite) ? POLLOUT : 0));
        items[i].ready = 0;
    }
    const int n = poll(fds.data(), static_cast<nfds_t>(fds.size()), milliseconds < 0 ? -1 : milliseconds);
    if (n < 0) return Fail();
    int32_t ready = 0;
    for (int32_t i = 0; i < count; ++i) {
        const short got = fds[i].revents;
        uint8_t mask = 0;
        // A hang-up or error makes a socket readable (the read reports it),
        // as select would.
        if ((items[i].want & kWantRead) && (got & (POLLIN | POLLHUP | POLLERR))) mask |= kWantRead;
        if ((items[i].want & kWantWrite) && (got & POLLOUT) && !(got & POLLERR)) mask |= kWantWrite;
        if ((items[i].want & kWantError) && (got & POLLERR)) mask |= kWantError;
        items[i].ready = mask;
        if (mask != 0) ++ready;
    }
    return ready;
}

int32_t Resolve(const char* host, Address* out, bool* found)
{
    *found = false;
    if (host == nullptr) return EAI_NONAME;
    if (std::strcmp(host, "localhost") == 0) host = "127.0.0.1";
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_flags = AI_ALL | AI_ADDRCONFIG;
    addrinfo* list = nullptr;
    int result = getaddrinfo(host, nullptr, &hints, &list);
    if (result == EAI_NONAME || result == EAI_ADDRFAMILY) {
        // A machine with loopback only has no configured address family;
        // numeric hosts still resolve without AI_ADDRCONFIG.
        hints.ai_flags = AI_ALL;
        result = getaddrinfo(host, nullptr, &hints, &list);
    }
    if (result != 0) return result;
    Address preferred, fallback;
    bool havePreferred = false, haveFallback = false;
    for (addrinfo* a = list; a != nullptr; a = a->ai_next) {
        Address address;
        if (a->ai_addr == nullptr || !FromNative(a->ai_addr, &address)) continue;
        address.port = 0;
        if (a->ai_family == AF_INET) address.scope = 0, address.flow = 0;
        if (IsMapped(address.addr)) {
            preferred = address;
            havePreferred = true;
        } else {
            fallback = address;
            haveFallback = true;
        }
    }
    freeaddrinfo(list);
    if (havePreferred) {
        *out = preferred;
        *found = true;
    } else if (haveFallback) {
        *out = fallback;
        *found = true;
    }
    return 0;
}

bool IsLinkLocal(const uint8_t addr[16]) { return addr[0] == 0xFE && (addr[1] & 0xC0) == 0x80; }

bool AddressToText(const Address& address, char* text, int32_t size)
{
    if (size <= 0) return false;
    text[0] = '\0';
    if (address.family != 23) return false;
    char buffer[INET6_ADDRSTRLEN + 16];
    if (IsMapped(address.addr)) {
        if (inet_ntop(AF_INET, address.addr + 12, buffer, sizeof buffer) == nullptr) return false;
    } else {
        if (inet_ntop(AF_INET6, address.addr, buffer, sizeof buffer) == nullptr) return false;
        if (IsLinkLocal(address.addr)) {
            const size_t used = std::strlen(buffer);
            std::snprintf(buffer + used, sizeof buffer - used, "%%%u", address.scope);
        }
    }
    std::snprintf(text, static_cast<size_t>(size), "%s", buffer);
    return true;
}

bool AddressToTextWithPort(const Address& address, char* text, int32_t size)
{
    char host[INET6_ADDRSTRLEN + 16];
    if (!AddressToText(address, host, sizeof host)) return false;
    const unsigned port = ntohs(address.port);
    int n;
    if (IsMapped(address.addr)) {
        n = port != 0 ? std::snprintf(text, static_cast<size_t>(size), "%s:%u", host, port)
                      : std::snprintf(text, static_cast<size_t>(size), "%s", host);
    } else {
        n = port != 0 ? std::snprintf(text, static_cast<size_t>(size), "[%s]:%u", host, port)
                      : std::snprintf(text, static_cast<size_t>(size), "%s", host);
    }
    if (n < 0 || n >= size) {
        t_lastError = kWSAEFAULT;
        if (size > 0) text[0] = '\0';
        return false;
    }
    return true;
}

bool RefreshInterfaces(std::set<uint32_t>* interfaces)
{
    DrainNetlink();
    if (!g_interfacesChanged.exchange(false)) return false;
    interfaces->clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;
    for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET6) continue;
        const auto* six = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
        if (!IsLinkLocal(six->sin6_addr.s6_addr)) continue;
        const unsigned index = if_nametoindex(a->ifa_name);
        if (index != 0) interfaces->insert(index);
    }
    freeifaddrs(list);
    return true;
}

void MarkInterfacesChanged() { g_interfacesChanged.store(true); }

}  // namespace hostnet
