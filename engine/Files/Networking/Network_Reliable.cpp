// Reliable UDP: the data and acknowledgement datagrams, the receive filter,
// and the per-frame acknowledgement and re-send timers.

#include "engine/Files/Networking/Network_Reliable.h"

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Networking/Network_Clock.h"
#include "engine/Files/Networking/Network_Protocol.h"
#include "engine/Files/Networking/Network_Table.h"
#include "engine/Files/Support/Checksum.h"

namespace {

// Numbers outgoing datagrams, keeps each one in a pending list until its number is acknowledged,
// and filters incoming ones by checksum and by the numbers already seen from that peer. Received
// numbers collect in the peer's ring and go back in batches, from the update timer or when the
// ring is nearly full. Acknowledgements use the same numbering and pending list as data, so they
// are re-sent as well. The sequence counter and both lists are shared by all sockets, and
// Reliable_Update has to run regularly for anything to be repeated.
constexpr float kAckInterval = 1.0f;
constexpr float kResendInterval = 3.0f;
// Ring positions run from 0 to 254 and so fit the peer's uint8_t start and end.
constexpr int32_t kRing = 255;
constexpr int32_t kHeader = 12;
// Peers are created by whoever sends to a reliable socket, spoofed senders
// included: past this many, the longest-silent peer makes room.
constexpr size_t kMaxPeers = 4096;

// One remote address and port as seen by one socket. The numbers from start up to end await
// acknowledgement, while the whole ring serves as the memory for spotting duplicates.
struct ReliablePeer {
    std::string address;
    int32_t port = 0;
    int32_t socketId = 0;
    uint32_t ring[kRing] = {};
    uint8_t start = 0;
    uint8_t end = 0;
    int64_t lastAck = 0;
    int64_t lastHeard = 0;
};

// A datagram awaiting acknowledgement. The entry owns its buffer, which must be freed whenever the
// entry is dropped for good.
struct ReliablePending {
    uint32_t sequence;
    int32_t buffer;
    std::string address;
    int32_t port;
    int32_t socketId;
    int64_t lastSend;
};

uint32_t g_sequence = 1;
std::list<ReliablePeer> g_peers;
std::list<ReliablePending> g_pending;

// The subtraction is done in 64 bits before the conversion; as floats, two large clock values
// would lose the small difference between them.
float Seconds(int64_t now, int64_t then) { return static_cast<float>(now - then) / 1000000.0f; }



// A fast buffer holding header and body, checksummed; its index.
int32_t BuildDatagram(uint8_t kind, uint32_t sequence, const uint8_t* body, int32_t n)
{
    // Bytes 0 to 3 hold the checksum, 4 the kind, 5 to 7 zeros, 8 to 11 the sequence number, and
    // the body starts at 12.
    const int32_t index = Buffer_Create(n + kHeader, 3, 1);
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) return -1;
    uint8_t* p = buffer->m_pData;
    std::memset(p, 0, kHeader);
    p[4] = kind;
    Wire_PutWord(p + 8, sequence);
    if (n > 0) std::memcpy(p + kHeader, body, static_cast<size_t>(n));
    buffer->m_UsedSize = static_cast<uint32_t>(n + kHeader);
    // Comes last because the checksum covers everything from byte 4 on.
    Wire_PutWord(p, CRC32_Bytes(p + 4, n + kHeader - 4));
    return index;
}

// Sends with framed set to false, which keeps Network_SendUdp out of its reliable branch. With
// true, that branch would call Reliable_SendData again and build yet another datagram.
int32_t SendBuffer(int32_t socketId, const std::string& host, int32_t port, int32_t index)
{
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) return -1;
    return static_cast<int32_t>(
        Network_SendUdp(socketId, host.c_str(), port, index, static_cast<int32_t>(buffer->m_UsedSize), false,
                        "network_send_udp_raw"));
}

void AddPending(int32_t socketId, const char* host, int32_t port, int32_t buffer, uint32_t sequence)
{
    g_pending.push_back({sequence, buffer, host, port, socketId, Network_NowMicroseconds()});
}

void SendAcks(ReliablePeer& peer)
{
    // Adding the ring size keeps the difference positive after a wrap: start 250 and end 3 give 8
    // waiting, at positions 250 to 254 and 0 to 2.
    const int32_t waiting = (peer.end - peer.start + kRing) % kRing;
    if (waiting == 0) return;
    std::vector<uint8_t> numbers(static_cast<size_t>(waiting) * 4);
    for (int32_t i = 0; i < waiting; ++i) Wire_PutWord(numbers.data() + 4 * i, peer.ring[(peer.start + i) % kRing]);
    const uint32_t sequence = g_sequence++;
    const int32_t index = BuildDatagram(kReliableAck, sequence, numbers.data(), waiting * 4);
    if (index >= 0) {
        SendBuffer(peer.socketId, peer.address, peer.port, index);
        AddPending(peer.socketId, peer.address.c_str(), peer.port, index, sequence);
    }
    // Only start moves. The numbers stay in the ring and still expose duplicates until newer ones
    // overwrite them.
    peer.start = peer.end;
    peer.lastAck = Network_NowMicroseconds();
}

void ForgetOldestPeer()
{
    auto oldest = g_peers.begin();
    for (auto it = g_peers.begin(); it != g_peers.end(); ++it)
        if (it->lastHeard < oldest->lastHeard) oldest = it;
    // The peer's waiting numbers go out before its record does, or they would never be
    // acknowledged. The list must not be empty here.
    SendAcks(*oldest);
    g_peers.erase(oldest);
}

}  // namespace

int32_t Reliable_SendData(int32_t socketId, const char* host, int32_t port, const uint8_t* payload, int32_t n)
{
    const uint32_t sequence = g_sequence++;
    const int32_t index = BuildDatagram(kReliableData, sequence, payload, n);
    if (index < 0) return -1;
    const int32_t result = SendBuffer(socketId, host, port, index);
    // Added even when the first send failed, so the timer tries it again; the caller still gets
    // the failed result.
    AddPending(socketId, host, port, index, sequence);
    return result;
}

bool Reliable_RecordReceived(int32_t socketId, const char* sender, int32_t port, uint32_t sequence)
{
    const int64_t now = Network_NowMicroseconds();
    ReliablePeer* peer = nullptr;
    for (ReliablePeer& p : g_peers) {
        if (p.port == port && p.socketId == socketId && p.address == sender) {
            peer = &p;
            break;
        }
    }
    if (peer == nullptr) {
        if (g_peers.size() >= kMaxPeers) ForgetOldestPeer();
        g_peers.emplace_back();
        peer = &g_peers.back();
        peer->address = sender;
        peer->port = port;
        peer->socketId = socketId;
        peer->lastAck = now;
    } else {
        // A fresh peer's ring is all zeros, and no sequence number is 0.
        for (uint32_t seen : peer->ring) {
            if (seen == sequence) {
                DebugConsole.Output("Already received packet %d from %s:%d\n", static_cast<int32_t>(sequence), sender,
                                    port);
                // A duplicate is not acknowledged again here. If the acknowledgement was lost, its
                // own entry in the pending list repeats it.
                return false;
            }
        }
    }
    peer->lastHeard = now;
    peer->ring[peer->end] = sequence;
    peer->end = static_cast<uint8_t>((peer->end + 1) % kRing);
    // Sends at 254 waiting numbers, because one more would make end equal to start and a full ring
    // would look empty.
    if ((peer->end - peer->start + kRing) % kRing == kRing - 1) SendAcks(*peer);
    return true;
}

int32_t Reliable_Filter(int32_t socketId, const uint8_t* bytes, int32_t count, const char* sender, int32_t port)
{
    // A datagram too short for its header is damaged like one that fails
    // its checksum.
    if (count < 8 || Wire_Word(bytes) != CRC32_Bytes(bytes + 4, count - 4) ||
        ((bytes[4] == kReliableData || bytes[4] == kReliableAck) && count < kHeader)) {
        DebugConsole.Output("RELY: crc on incoming packet from %s:%d does not match, discarding!\n", sender, port);
        return -1;
    }
    switch (bytes[4]) {
    case kReliablePlain:
        // A plain datagram has no sequence number, so its payload starts at 8 and no peer is
        // recorded.
        return 8;
    case kReliableData:
        return Reliable_RecordReceived(socketId, sender, port, Wire_Word(bytes + 8)) ? kHeader : -1;
    case kReliableAck: {
        if (!Reliable_RecordReceived(socketId, sender, port, Wire_Word(bytes + 8))) return -1;
        // The body is a list of four-byte numbers, and each match releases one pending datagram.
        // An acknowledgement carries nothing for the script, hence the -1 after it.
        for (int32_t at = kHeader; at + 4 <= count; at += 4) {
            const uint32_t sequence = Wire_Word(bytes + at);
            for (auto it = g_pending.begin(); it != g_pending.end(); ++it) {
                if (it->sequence != sequence) continue;
                Buffer_Free(it->buffer);
                g_pending.erase(it);
                break;
            }
        }
        return -1;
    }
    default:
        DebugConsole.Output("RELY: malformed packet from %s:%d (unknown type).  discarding!\n", sender, port);
        return -1;
    }
}

void Reliable_Update()
{
    const int64_t now = Network_NowMicroseconds();
    // A peer with nothing waiting keeps its old lastAck, so the first number after a quiet spell
    // is acknowledged at the next update.
    for (ReliablePeer& peer : g_peers)
        if (Seconds(now, peer.lastAck) > kAckInterval) SendAcks(peer);
    // Entries join at the back with their send time, so the front has waited longest and the loop
    // can stop at the first one not yet due.
    while (!g_pending.empty() && Seconds(now, g_pending.front().lastSend) > kResendInterval) {
        ReliablePending entry = g_pending.front();
        g_pending.pop_front();
        // A failed re-send gives the datagram up and moves on to the next one due.
        if (SendBuffer(entry.socketId, entry.address, entry.port, entry.buffer) < 0) {
            Buffer_Free(entry.buffer);
            continue;
        }
        entry.lastSend = now;
        g_pending.push_back(entry);
        break;  // one re-send a frame; the rest follow in the next frames
    }
}

void Reliable_Reset()
{
    // The entries hold only buffer indices, so clearing the list alone would leave the buffers
    // allocated.
    for (const ReliablePending& entry : g_pending) Buffer_Free(entry.buffer);
    g_pending.clear();
    g_peers.clear();
    g_sequence = 1;
}

int32_t Reliable_PeerCount() { return static_cast<int32_t>(g_peers.size()); }
int32_t Reliable_PendingCount() { return static_cast<int32_t>(g_pending.size()); }
