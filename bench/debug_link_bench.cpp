// The debugger link's batch reply: command 19 reading 1,000 instances and
// 100 arrays of 1,000 numbers, built and sent over loopback TCP, against
// writing the same bytes with a plain std::vector appender and one send to
// the same draining peer (target within 2x). vs_plain is the plain time
// over the link's.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Debug/Debug_Commands.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Debug/Debug_ReplyRecords.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// The request and the plain reply both take their sizes from these counts, so a changed count
// alters both sides alike.
constexpr int kInstances = 1000;
constexpr int kArrays = 100;
constexpr int kNumbers = 1000;
constexpr int kPasses = 5;

// Reads and drops everything one connection sends; counts the bytes.
class DrainPeer {
public:
    // Listener, sender and receiver are all set up on the calling thread. connect can return
    // before accept is called because the kernel completes the handshake in the listen backlog.
    DrainPeer()
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads
        // it back into the same struct for connect to use.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t size = sizeof a;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size);
        listen(listener_, 1);
        sender_ = socket(AF_INET, SOCK_STREAM, 0);
        connect(sender_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        const int fd = accept(listener_, nullptr, nullptr);
        // The thread gets its own copy of fd and touches no member, and it alone closes that
        // descriptor. It has to keep reading while a pass sends, or a reply larger than the socket
        // buffers would block the sender for good.
        thread_ = std::thread([fd] {
            std::vector<char> chunk(1 << 20);
            while (recv(fd, chunk.data(), chunk.size(), 0) > 0) {
            }
            close(fd);
        });
    }
    ~DrainPeer()
    {
        // Ending the sending side makes the thread's recv return 0 once the remaining bytes are
        // read, which ends its loop. This has to come before the join, which would otherwise wait
        // forever.
        shutdown(sender_, SHUT_WR);
        close(sender_);
        thread_.join();
        close(listener_);
    }
    void SendAll(const void* bytes, size_t count) const
    {
        const auto* p = static_cast<const uint8_t*>(bytes);
        // send may accept only part of the bytes, so the loop goes on from the first unsent one.
        // MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE that
        // would end the process.
        for (size_t sent = 0; sent < count;) {
            const ssize_t n = send(sender_, p + sent, count - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

private:
    int listener_ = -1;
    int sender_ = -1;
    std::thread thread_;
};

// Puts the link's output on the same socket path as the plain side. It keeps only a reference, so
// the DrainPeer must outlive it.
class PeerChannel : public DbgSocket {
public:
    explicit PeerChannel(const DrainPeer& peer) : peer_(peer) {}
    int32_t Send(const void* bytes, int32_t count) override
    {
        peer_.SendAll(bytes, static_cast<size_t>(count));
        last_ = count;
        return count;
    }
    // Size of the latest Send, not a running total; it becomes the reply_bytes counter.
    int32_t last_ = 0;

private:
    const DrainPeer& peer_;
};

struct World {
    std::vector<CInstance*> instances;
    std::vector<RValue> arrays;
    std::vector<uint8_t> request;

    World()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Object_Add(1, "obj_bench");
        for (int i = 0; i < kInstances; ++i) {
            // The ids run from 100000 to 100999, and the request below asks for the same range.
            auto* instance = new CInstance(static_cast<float>(i), 0, 100000 + i, 1, false);
            InstanceMap_Add(instance);
            instances.push_back(instance);
        }
        for (int a = 0; a < kArrays; ++a) {
            RValue value{{0.0}, 0, KIND_ARRAY};
            value.pArray = Array_Create();
            // The request refers to the array by bare address, which the collector can't see, so
            // the array is rooted before it is filled.
            GCRoots_Push(value.pArray->holder);
            RValue number{{0.0}, 0, KIND_NUMBER};
            // Going from the last index down, the first store already reaches the full length of
            // 1,000.
            for (int n = kNumbers - 1; n >= 0; --n) {
                number.val = n * 0.5;
                RValue_SetIndexed(&value, &number, nullptr, n);
            }
            arrays.push_back(value);
        }
        // Appends a word low byte first: 44 becomes 2C 00 00 00.
        auto word = [&](uint32_t w) {
            for (int b = 0; b < 4; ++b) request.push_back(static_cast<uint8_t>(w >> (8 * b)));
        };
        word(0xBE11C0DE);
        word(44);
        // Holds the place of the total size at byte 8, filled in once the length is known: 7 +
        // 1,000 + 2 + 300 words, or 5,236 bytes.
        word(0);
        word(19);
        word(2);
        word(7);
        word(kInstances);
        for (int i = 0; i < kInstances; ++i) word(static_cast<uint32_t>(100000 + i));
        word(12);
        word(kArrays);
        for (const RValue& array : arrays) {
            const uint64_t address = reinterpret_cast<uintptr_t>(array.pArray);
            word(static_cast<uint32_t>(address));
            word(static_cast<uint32_t>(address >> 32));
            word(0);
        }
        const uint32_t total = static_cast<uint32_t>(request.size());
        std::memcpy(&request[8], &total, 4);
    }
};

const World& TheWorld()
{
    // Built once on first use and kept until exit, so the addresses stored in the request stay
    // valid.
    static const World world;
    return world;
}

// The same reply as the link writes it, appended to a plain vector: each
// instance's record is the one the link wrote (its layout is the engine's),
// the arrays' numbers are written here one by one.
std::vector<uint8_t> InstanceRecord(CInstance* instance)
{
    Buffer_Standard record(256, eBuffer_Grow, 1);
    Debug_WriteInstance(&record, Instance_AsObject(instance));
    // m_Position marks the end of what was written, so the unused rest of the buffer is left out.
    // The bytes are copied because the buffer ends with this call.
    return std::vector<uint8_t>(record.m_pData, record.m_pData + record.m_Position);
}

void BM_DebugBatchReply(benchmark::State& state)
{
    const World& world = TheWorld();
    DrainPeer peer;
    PeerChannel channel(peer);
    std::vector<std::vector<uint8_t>> records;
    // Made before any timing, so the plain side pays for copying the records but not for producing
    // them.
    for (CInstance* instance : world.instances) records.push_back(InstanceRecord(instance));

    double ours = 0, plain = 0;
    size_t plainBytes = 0;
    for (auto _ : state) {
        ours = BestSeconds(kPasses, [&] {
            Debug_ProcessPacket(&channel, world.request.data(), static_cast<int32_t>(world.request.size()));
        });
        plain = BestSeconds(kPasses, [&] {
            // A new vector for each pass, so its regrowth counts in the plain time.
            std::vector<uint8_t> out;
            auto put = [&out](const void* p, size_t n) {
                const auto* b = static_cast<const uint8_t*>(p);
                out.insert(out.end(), b, b + n);
            };
            auto u32 = [&put](uint32_t v) { put(&v, 4); };
            u32(0xBE11C0DE);
            // Place of the reply's size at byte 4, patched after the last append.
            u32(0);
            u32(19);
            u32(2);
            u32(7);
            u32(kInstances);
            for (int i = 0; i < kInstances; ++i) {
                u32(static_cast<uint32_t>(100000 + i));
                u32(1);
                put(records[static_cast<size_t>(i)].data(), records[static_cast<size_t>(i)].size());
            }
            u32(12);
            u32(kArrays);
            // Each array takes 20 bytes of header and 12 for each number, 12,020 in all, so the
            // hundred come to 1,202,000 bytes.
            for (const RValue& array : world.arrays) {
                const uint64_t address = reinterpret_cast<uintptr_t>(array.pArray);
                put(&address, 8);
                u32(kNumbers);
                u32(0);
                u32(kNumbers);
                for (int n = 0; n < kNumbers; ++n) {
                    u32(KIND_NUMBER);
                    const double v = array.pArray->elements[n].val;
                    put(&v, 8);
                }
            }
            const uint32_t size = static_cast<uint32_t>(out.size());
            std::memcpy(&out[4], &size, 4);
            peer.SendAll(out.data(), out.size());
            plainBytes = out.size();
        });
    }
    state.counters["reply_bytes"] = channel.last_;
    state.counters["plain_bytes"] = static_cast<double>(plainBytes);
    // Higher is better for the link: 1 ms plain against 2 ms for the link gives 0.5, the edge of
    // the target.
    state.counters["vs_plain"] = plain / ours;
}
// One iteration is enough because its body repeats each side kPasses times. The time the library
// reports covers both sides together, so the result to read is vs_plain.
BENCHMARK(BM_DebugBatchReply)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
