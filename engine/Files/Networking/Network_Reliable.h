#pragma once
// Reliable UDP: checksummed, sequenced datagrams, re-sent every 3 s until
// acknowledged; acknowledgements batched per peer, at least once a second.

#include <cstdint>

enum : uint8_t { kReliablePlain = 0, kReliableData = 1, kReliableAck = 2 };

// Sends the payload as one data datagram; the count the send reported.
int32_t Reliable_SendData(int32_t socketId, const char* host, int32_t port, const uint8_t* payload, int32_t n);
// The payload's offset in the datagram, or -1 when nothing is to be delivered.
int32_t Reliable_Filter(int32_t socketId, const uint8_t* bytes, int32_t count, const char* sender, int32_t port);
bool Reliable_RecordReceived(int32_t socketId, const char* sender, int32_t port, uint32_t sequence);
// The per-frame acknowledgement and re-send timers.
void Reliable_Update();
// Peers and pending datagrams (tests; shutdown).
void Reliable_Reset();
int32_t Reliable_PeerCount();
int32_t Reliable_PendingCount();
