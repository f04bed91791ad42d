// Fuzz target of the six data-structure text readers: any input is read the
// way ds_*_read reads a script's text, and what was read is written back
// out. A hostile text must end in false or in a container, never in a fault.
//
// The first byte picks the reader (its low bits), whether the legacy value
// layout is asked for (bit 3) and whether the rest is used as it is (bit 4,
// for the hex parsing and the plain-text map form) or turned into hex first
// (so the fuzzer works on the record bytes themselves).
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"
#include "engine/Platform/MemoryManager.h"

namespace {

template <class Container>
void ReadAndWrite(Container& container, const char* text, bool legacy)
{
    container.Read(text, legacy);
    MemoryManager_Free(container.Write());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    // Nothing the readers do raises an error; should one slip through, it
    // stays quiet and the reader carries on as in a released game.
    ErrorSuppressed = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const uint8_t choice = data[0];
    const bool legacy = (choice & 8) != 0;
    std::string text;
    if ((choice & 16) != 0) {
        text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    } else {
        static const char kDigits[] = "0123456789ABCDEF";
        for (size_t i = 1; i < size; ++i) {
            text += kDigits[data[i] >> 4];
            text += kDigits[data[i] & 15];
        }
    }
    const char* input = text.c_str(); // a NUL inside ends the text, as in a script string

    switch (choice & 7) {
    case 0: {
        CDS_List list;
        ReadAndWrite(list, input, legacy);
        break;
    }
    case 1: {
        CDS_Map map;
        map.Read(input);
        MemoryManager_Free(map.Write());
        break;
    }
    case 2: {
        CDS_Grid grid(0, 0);
        ReadAndWrite(grid, input, legacy);
        break;
    }
    case 3: {
        CDS_Stack stack;
        ReadAndWrite(stack, input, legacy);
        break;
    }
    case 4: {
        CDS_Queue queue;
        ReadAndWrite(queue, input, legacy);
        // A queue read from a text must still behave as a queue.
        RValue out{};
        while (queue.Dequeue(&out)) out.Free();
        break;
    }
    default: {
        CDS_Priority priority;
        ReadAndWrite(priority, input, legacy);
        RValue best{};
        while (!priority.Empty()) {
            priority.DeleteMax(best);
            best.Free();
        }
        break;
    }
    }
    // The arrays the readers made belong to the collector, which nothing
    // here runs otherwise: freed after each input, or thousands of inputs
    // with deep arrays would pile them up past the fuzzer's memory limit.
    GC_Collect(0);
    return 0;
}
