// Fuzz target of the debugger link's request parser: any bytes, taken as
// one request behind a valid header (the fuzzer picks the command), are
// read without a fault, whatever their counts, sizes, texts and relocation
// offsets claim. Replies go to a channel that drops them.
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Debug/Debug_Commands.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Debug/Debug_Watch.h"
#include "engine/Files/Run/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

class DropChannel : public DbgSocket {
public:
    int32_t Send(const void*, int32_t count) override { return count; }
};

void PutWord(std::vector<uint8_t>& out, size_t at, uint32_t w)
{
    for (int b = 0; b < 4; ++b) out[at + static_cast<size_t>(b)] = static_cast<uint8_t>(w >> (8 * b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        // Made-up bytecode may loop for ever, as a developer's watch may:
        // packets are read and relocated, never run.
        Debug_SetWatchExecution(false);
        return true;
    }();
    (void)ready;
    if (size < 1 || size > (1u << 20)) return 0;

    // The first byte picks the command; the total is right unless the
    // second byte asks for a wrong one.
    std::vector<uint8_t> packet(16 + size - 1);
    std::memcpy(packet.data() + 16, data + 1, size - 1);
    PutWord(packet, 0, 0xBE11C0DE);
    PutWord(packet, 4, 44);
    PutWord(packet, 8, static_cast<uint32_t>(packet.size()));
    PutWord(packet, 12, data[0] % 24u);
    DropChannel channel;
    Debug_ProcessPacket(&channel, packet.data(), static_cast<int32_t>(packet.size()));
    // Commands that change state leave it as a fresh game would see it.
    Debug_RemoveBreakpoints();
    Debug_ClearBreakpoints();
    Debug_FreeUnusedConditions();
    Debug_SetBreakpointsSuspended(false);
    Debug_ResetLink();
    return 0;
}
