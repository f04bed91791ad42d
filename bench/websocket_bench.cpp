// 64 KiB binary messages from the engine's WebSocket client to the engine's
// WebSocket server over loopback, against the same payloads sent as framed
// packets from a plain TCP socket record to a TCP server of the same layer.
// Both sides log in with the handshake, send one message at a time and run
// the server's poll until its data event arrives. vs_tcp is the TCP pair's
// time over the WebSocket pair's (1.0: as fast; target at least 1/1.5).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <malloc.h>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Networking/Network_Frame.h"
#include "engine/Files/Networking/Network_Protocol.h"
#include "engine/Files/Networking/Network_Table.h"
#include "engine/Files/Networking/zqServer.h"
#include "engine/Files/Networking/zqSocket.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"

namespace {

constexpr int kMessages = 200;
constexpr size_t kSize = 65536;

// Every delivered message is a fresh 64 KiB buffer: with the heap's top
// trimmed and regrown between messages, whichever pair the allocator's
// layout happens to disfavour pays page faults that have nothing to do
// with sockets.
const bool kHeapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

std::atomic<int> g_delivered{0};

// Counts a data event and frees its buffer, as a script's handler would, so
// that neither pair pays for a growing heap.
void CountEvent(int32_t)
{
    g_delivered.fetch_add(1, std::memory_order_relaxed);
    DsMutexGuard lock;
    CDS_Map* map = DsMap_Get(EventContext.async_load);
    if (map == nullptr) return;
    RValue key{};
    RValue_MakeString(&key, "buffer");
    if (DsMapEntry* entry = map->Find(key))
        Buffer_Free(Arg_GetRefIndex(&entry->value, 0, REFTYPE_BUFFER, Buffer_GetCapacity(), nullptr, true, true));
    key.Free();
}

// One server of `kind` and one client of `clientType` logged in to it; the
// seconds of the best pass of kMessages one-at-a-time sends.
double PairSeconds(int32_t kind, int32_t clientType)
{
    const std::vector<uint8_t> payload(kSize, 0x5A);
    const int32_t serverSlot = Socket_AllocSlot();
    auto* server = new zqServer(false);
    g_SocketSlots[serverSlot].server = server;
    server->Open(kind, 0, 4, false);
    server->SetId(serverSlot);
    const int32_t port = server->listener->port;

    const int32_t clientSlot = Socket_AllocSlot();
    auto* client = new zqSocket(clientType, kScriptSocketLimit);
    client->socketId = clientSlot;
    client->AllocReceiveBuffer(65536);
    g_SocketSlots[clientSlot].socket = client;
    const bool webSocket = clientType == eSocketType_ws;
    if (!webSocket) client->Create();
    const std::string target = webSocket ? "ws://127.0.0.1:" + std::to_string(port) + "/" : "127.0.0.1";
    const AsyncEventPerformer previous = AsyncEvent_SetPerformer(CountEvent);
    double seconds = 0;
    if (ConnectWrap(client, target.c_str(), webSocket ? 0 : port, true) == 0) {
        for (int i = 0; i < 20; ++i) Network_PollServers();
        ProcessHTTPResults();
        seconds = BestSeconds(5, [&] {
            for (int i = 0; i < kMessages; ++i) {
                const int before = g_delivered.load();
                if (webSocket) {
                    client->SendWebSocket(payload.data(), static_cast<int32_t>(kSize), true, false);
                } else {
                    client->SendPacket(payload.data(), static_cast<int32_t>(kSize));
                }
                while (g_delivered.load() == before) {
                    Network_PollServers();
                    ProcessHTTPResults();
                    // Unsent bytes of the client's queue go on here.
                    if (webSocket) client->ReceiveStream(nullptr);
                }
            }
        });
    }
    AsyncEvent_SetPerformer(previous);
    Socket_DestroyAt(clientSlot);
    Socket_DestroyAt(serverSlot);
    return seconds;
}

void BM_WebSocketMessages(benchmark::State& state)
{
    double ws = 0, tcp = 0;
    for (auto _ : state) {
        // The pairs take turns, so a change in the machine's load reaches
        // both; the best pass of each counts.
        ws = 1e30;
        tcp = 1e30;
        for (int round = 0; round < 3; ++round) {
            // A pair that could not connect measures 0 and is left out.
            if (const double w = PairSeconds(6, eSocketType_ws); w > 0) ws = std::min(ws, w);
            if (const double t = PairSeconds(0, eSocketType_tcp); t > 0) tcp = std::min(tcp, t);
        }
        if (ws >= 1e30) ws = 0;
        if (tcp >= 1e30) tcp = 0;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kMessages * static_cast<int64_t>(kSize));
    state.counters["vs_tcp"] = ws > 0 ? tcp / ws : 0;
    std::printf("64 KiB messages: WebSocket pair %.1f us, framed TCP pair %.1f us per message\n", ws * 1e6 / kMessages,
                tcp * 1e6 / kMessages);
    std::printf("WebSocket client to server vs framed TCP packets, 64 KiB messages: %.2fx the TCP pair's time\n",
                tcp > 0 ? ws / tcp : 0);
}
BENCHMARK(BM_WebSocketMessages)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
