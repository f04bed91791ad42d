#pragma once
// BSD sockets as the engine's socket record uses them: dual-stack IPv6 where
// the kernel has it (IPv4 otherwise), Winsock's error codes and texts, the
// resolver's preference for IPv4, and the IPv6 interfaces that multicast
// broadcasts go to. Handles are plain integers; no platform header leaks.

#include <cstdint>
#include <set>

namespace hostnet {

constexpr int64_t kNoSocket = -1;

// The address every engine record keeps: an IPv6 socket address (IPv4 peers
// as IPv4-mapped addresses), family 23 as Winsock numbers it, port in
// network order. Sockets on a kernel without IPv6 convert at each call.
struct Address {
    uint16_t family = 23;
    uint16_t port = 0;       // network byte order
    uint32_t flow = 0;
    uint8_t addr[16] = {};
    uint32_t scope = 0;
};
static_assert(sizeof(Address) == 28, "the IPv6 socket address of the Winsock layout");

// Winsock's error numbers; errno values are mapped onto them.
enum : int32_t {
    kWSAEINTR = 10004, kWSAEBADF = 10009, kWSAEACCES = 10013, kWSAEFAULT = 10014, kWSAEINVAL = 10022,
    kWSAEMFILE = 10024, kWSAEWOULDBLOCK = 10035, kWSAEINPROGRESS = 10036, kWSAEALREADY = 10037,
    kWSAENOTSOCK = 10038, kWSAEDESTADDRREQ = 10039, kWSAEMSGSIZE = 10040, kWSAEPROTOTYPE = 10041,
    kWSAEPROTONOSUPPORT = 10043, kWSAEOPNOTSUPP = 10045, kWSAEADDRINUSE = 10048, kWSAEADDRNOTAVAIL = 10049,
    kWSAENETUNREACH = 10051, kWSAECONNABORTED = 10053, kWSAECONNRESET = 10054, kWSAENOTCONN = 10057,
    kWSAETIMEDOUT = 10060, kWSAECONNREFUSED = 10061, kWSAEHOSTUNREACH = 10065, kWSASERVICE_NOT_FOUND = 10108,
};

// The Winsock code of the calling thread's last failed socket call.
int32_t LastError();
// Maps an errno value; EINPROGRESS reads as would-block, as a non-blocking
// connect reports it on Winsock.
int32_t ErrorFromErrno(int error);

int64_t Open(bool stream);               // dual stack; kNoSocket on failure
void Close(int64_t handle);
int32_t SetNoDelay(int64_t handle, bool on);
int32_t SetLinger(int64_t handle, bool on, int seconds);
int32_t SetV6Only(int64_t handle, bool on);  // 0 on an IPv4-only socket
int32_t SetNonBlocking(int64_t handle, bool on);
int32_t SetReceiveTimeout(int64_t handle, uint32_t milliseconds);
int32_t SetSendTimeout(int64_t handle, uint32_t milliseconds);
int32_t SetReuseAddress(int64_t handle, bool on);
int32_t SetBroadcast(int64_t handle, bool on);
// Joins or leaves FF02::1 on an interface.
int32_t SetAllNodesGroup(int64_t handle, uint32_t interfaceIndex, bool join);
// The pending error of a socket (SO_ERROR) as a Winsock code; false when it
// cannot be read.
bool PendingError(int64_t handle, int32_t* code);

int32_t Bind(int64_t handle, const Address& address);
int32_t Listen(int64_t handle, int backlog);
int64_t Accept(int64_t handle, Address* peer);
int32_t Connect(int64_t handle, const Address& address);
// Every send carries MSG_NOSIGNAL: a closed peer is an error, never a signal.
int32_t Send(int64_t handle, const void* bytes, int32_t count, uint32_t flags);
int32_t Receive(int64_t handle, void* buffer, int32_t count, uint32_t flags);
int32_t SendTo(int64_t handle, const void* bytes, int32_t count, const Address& to);
int32_t ReceiveFrom(int64_t handle, void* buffer, int32_t count, uint32_t flags, Address* from);
int32_t BytesAvailable(int64_t handle);  // 0 when the call fails
bool PeerAddress(int64_t handle, Address* peer);
// The peer's numeric host text (getnameinfo), as the record keeps it.
bool PeerHostText(int64_t handle, char* text, int32_t size, int32_t* port);
bool LocalPort(int64_t handle, int32_t* port);

// poll() over any number of handles (select's fd_set stops at 1024).
enum : uint8_t { kWantRead = 1, kWantWrite = 2, kWantError = 4 };
struct PollItem {
    int64_t handle;
    uint8_t want;
    uint8_t ready;  // filled: the subset of want that is ready
};
// Negative timeout waits without limit; the number of ready items, or -1.
int32_t Poll(PollItem* items, int32_t count, int32_t milliseconds);

// getaddrinfo (AI_ALL | AI_ADDRCONFIG, Linux's values) with the engine's
// preference: the last IPv4 answer (as IPv4-mapped) over the last other IPv6
// answer. Returns the resolver's result (0 ok); *found tells whether an
// address was chosen.
int32_t Resolve(const char* host, Address* out, bool* found);
// Dotted text for IPv4-mapped addresses, IPv6 text otherwise, "%scope" after
// link-local ones.
bool AddressToText(const Address& address, char* text, int32_t size);
// The text with its port as Winsock's address-to-string writes it:
// "a.b.c.d:port" or "[v6%scope]:port", the port left out when 0.
bool AddressToTextWithPort(const Address& address, char* text, int32_t size);
bool IsLinkLocal(const uint8_t addr[16]);

// The interface-change flag: set at start and whenever the kernel reports an
// IPv6 address change (a non-blocking netlink socket, drained here). Takes
// and clears it; when it was set, refills the set with the indices of the
// interfaces that have an IPv6 link-local address.
bool RefreshInterfaces(std::set<uint32_t>* interfaces);
// Sets the flag again (tests, and a restart of the layer).
void MarkInterfacesChanged();

}  // namespace hostnet
