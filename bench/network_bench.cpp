// Framed packets echoed over loopback TCP through the engine's socket record
// (SendPacket, then ReceiveStream splitting with UnpackQVS into data events)
// against a plain blocking send/recv loop on the same bytes and the same
// echo peer. vs_plain is the engine's throughput over the plain loop's.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Networking/Network_Protocol.h"
#include "engine/Files/Networking/Network_Table.h"
#include "engine/Files/Networking/zqSocket.h"

namespace {

// Sends each message only after the echo of the one before has come back, so both sides measure
// round trips in turn and not a pipelined stream. The engine side learns of an echo through a
// counter that its event performer raises; the plain side counts received bytes. Each measurement
// starts its own echo thread, which serves a single connection, so the client end has to be closed
// before the peer is destroyed.
constexpr int kMessages = 200;

// Echoes every byte of one connection until it closes.
class EchoPeer {
public:
    EchoPeer()
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port makes the kernel choose a free one, which getsockname then reads back
        // for Port().
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t size = sizeof a;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size);
        port_ = ntohs(a.sin_port);
        // Listening starts before the thread does, so a client may connect at once and wait in the
        // backlog until accept runs.
        listen(listener_, 1);
        thread_ = std::thread([this] {
            const int fd = accept(listener_, nullptr, nullptr);
            const int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            std::vector<char> chunk(1 << 17);
            ssize_t n;
            while ((n = recv(fd, chunk.data(), chunk.size(), 0)) > 0) {
                // send may take only part of the chunk, so the rest goes out from where it
                // stopped.
                for (ssize_t sent = 0; sent < n;) {
                    const ssize_t w = send(fd, chunk.data() + sent, static_cast<size_t>(n - sent), MSG_NOSIGNAL);
                    if (w <= 0) break;
                    sent += w;
                }
            }
            close(fd);
        });
    }
    ~EchoPeer()
    {
        // The thread ends only when recv returns 0 or an error, so this join blocks for as long as
        // the client's connection stays open.
        thread_.join();
        close(listener_);
    }
    int Port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Relaxed order is enough for the increment: the number itself is the signal and no other data is
// published through it.
std::atomic<int> g_delivered{0};
void CountEvent(int32_t) { g_delivered.fetch_add(1, std::memory_order_relaxed); }

double EngineSeconds(size_t size)
{
    const std::vector<uint8_t> payload(size, 0x5A);
    EchoPeer peer;
    const int32_t slot = Socket_AllocSlot();
    auto* s = new zqSocket(0, kScriptSocketLimit);
    s->socketId = slot;
    s->AllocReceiveBuffer(65536);
    g_SocketSlots[slot].socket = s;
    s->Connect("127.0.0.1", peer.Port());
    const AsyncEventPerformer previous = AsyncEvent_SetPerformer(CountEvent);
    const double seconds = BestSeconds(3, [&] {
        for (int i = 0; i < kMessages; ++i) {
            const int before = g_delivered.load();
            s->SendPacket(payload.data(), static_cast<int32_t>(size));
            // An echo may arrive in several pieces, so receiving repeats until the counter moves
            // past its value from before the send.
            while (g_delivered.load() == before)
                if (s->ReceiveStream(nullptr)) ProcessHTTPResults();
        }
    });
    AsyncEvent_SetPerformer(previous);
    // Has to come before the return, where the peer's destructor joins a thread that waits for
    // this connection to end.
    Socket_DestroyAt(slot);
    return seconds;
}

double PlainSeconds(size_t size)
{
    // The header's size is added so that both loops carry equally long packets.
    std::vector<uint8_t> packet(size + kPacketHeaderSize, 0x5A);
    std::vector<uint8_t> back(packet.size());
    EchoPeer peer;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(peer.Port()));
    connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    const double seconds = BestSeconds(3, [&] {
        for (int i = 0; i < kMessages; ++i) {
            send(fd, packet.data(), packet.size(), MSG_NOSIGNAL);
            for (size_t got = 0; got < back.size();) {
                const ssize_t n = recv(fd, back.data() + got, back.size() - got, 0);
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
        }
    });
    close(fd);
    return seconds;
}

void BM_FramedEcho(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    double ours = 0, plain = 0;
    for (auto _ : state) {
        ours = EngineSeconds(size);
        plain = PlainSeconds(size);
    }
    // Payload out and back, without headers: at 1024 bytes, 1 x 200 x 1024 x 2 = 409600.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMessages * static_cast<int64_t>(size) * 2);
    // With equal bytes, throughput is the inverse of time: 2 s for the engine against 1 s plain
    // gives 0.5, and higher is better.
    state.counters["vs_plain"] = plain / ours;
}
BENCHMARK(BM_FramedEcho)->Arg(1024)->Arg(65536)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
