// Fuzz target of the debugger link's requests: any bytes, taken as one
// request behind a valid header (the first byte picks the command), go
// through the command handlers of a small live game (bytecode units,
// structs, arrays, instances, a buffer, data structures) whatever their
// counts, sizes, texts and relocation offsets claim.
//
// Addresses: an 8-byte field whose high half is A5A5A5A5 is replaced by the
// live address its low half picks (every word of the units' bytecode,
// operand words among them, one past their end, the structs, the array
// bodies, and places inside them), so that the lookups of commands 8, 9 and
// 12 meet real addresses as well as made-up ones. After each request the
// units' words must be what they were: breakpoints are only ever written on
// instructions of the game's code and removed again.
//
// Watches and conditions are read and relocated but not run: made-up
// bytecode may loop for ever, as a developer's watch may.
//
// Built by scripts/fuzz.sh (clang, libFuzzer, AddressSanitizer and
// UndefinedBehaviorSanitizer) from tests/fuzz/CMakeLists.txt; seeds in
// tests/fuzz/debug_seeds (made by make_debug_seeds.py).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Debug/Debug_Commands.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Debug/Debug_Watch.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/support/BytecodeProgram.h"

namespace {

constexpr const char* kProgram = R"(
.code fuzz_first locals=2
    push.i.e 5
    conv.i.v
    pop.v.v local.x
    push.d 2.5
    pop.v.d self.y
    push.s "text"
    pop.v.s global.z
    call.i fuzz_second, 0
    popz.v
    exit.i
.code fuzz_second
.script fuzz_second
    push.v self.y
    push.i 70000
    conv.i.v
    add.v.v
    ret.v
)";

class DropChannel : public DbgSocket {
public:
    int32_t Send(const void*, int32_t count) override { return count; }
};

RValue Number(double d)
{
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    v.InitReal(d);
    return v;
}

struct World {
    BytecodeProgram program;
    std::vector<CCode*> units;
    std::vector<std::vector<uint32_t>> words; // each unit's words as loaded
    std::vector<uint64_t> addresses;
};

World* TheWorld = nullptr;

void Fail(const char* what)
{
    std::fprintf(stderr, "debug_request_fuzz: %s\n", what);
    std::abort();
}

World* MakeWorld()
{
    auto* world = new World();
    std::string error;
    if (!world->program.Load(kProgram, 17, &error)) Fail(error.c_str());
    for (const char* name : {"fuzz_first", "fuzz_second"}) {
        CCode* code = world->program.Unit(name);
        if (code == nullptr || code->vm == nullptr || code->vm->code == nullptr) Fail("a unit did not load");
        // Prepared now, as a break word is only written into prepared units:
        // the words kept below are those the game runs.
        try {
            code->vm->Prepare(code->name);
        } catch (const ZQQVLException&) {
            Fail("a unit did not prepare");
        }
        world->units.push_back(code);
        const uint32_t* w = code->vm->code;
        world->words.emplace_back(w, w + code->vm->size / 4);
        const auto start = reinterpret_cast<uintptr_t>(w);
        for (int32_t at = 0; at <= code->vm->size; at += 2) world->addresses.push_back(start + static_cast<uint32_t>(at));
    }

    GlobalObject = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    GCRoots_Push(GlobalObject);
    for (int s = 0; s < 3; ++s) {
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        GCRoots_Push(object);
        ZQObjectBase_GetOrCreateSlot(object, Code_Variable_FindOrAdd("member"))->AssignReal(s);
        const auto at = reinterpret_cast<uintptr_t>(object);
        world->addresses.push_back(at);
        world->addresses.push_back(at + 8);
    }
    for (int a = 0; a < 3; ++a) {
        RValue value{{0.0}, 0, KIND_ARRAY};
        value.pArray = Array_Create();
        GCRoots_Push(value.pArray->holder);
        for (int n = 0; n < 5 * a; ++n) {
            RValue number = Number(n);
            RValue_SetIndexed(&value, &number, nullptr, n);
        }
        const auto at = reinterpret_cast<uintptr_t>(value.pArray);
        world->addresses.push_back(at);
        world->addresses.push_back(at + 4);
        world->addresses.push_back(reinterpret_cast<uintptr_t>(value.pArray->holder));
    }

    Object_Add(1, "obj_fuzz");
    for (int i = 0; i < 3; ++i) InstanceMap_Add(new CInstance(static_cast<float>(i), 0, 100000 + i, 1, false));

    // Buffers 0 (3,000 bytes) and 1 (empty, growing).
    Buffer_Create(3000, eBuffer_Fixed, 1);
    Buffer_Create(0, eBuffer_Grow, 1);

    auto* list = new CDS_List();
    for (int i = 0; i < 60; ++i) list->Add(Number(i));
    DsTable_Add(DS_KIND_LIST, list);
    DsGrid_Create(30, 20);
    return world;
}

void PutAddresses(std::vector<uint8_t>& packet, const World& world)
{
    for (size_t i = 16; i + 8 <= packet.size(); ++i) {
        if (packet[i + 4] != 0xA5 || packet[i + 5] != 0xA5 || packet[i + 6] != 0xA5 || packet[i + 7] != 0xA5) continue;
        uint32_t pick = 0;
        std::memcpy(&pick, &packet[i], 4);
        const uint64_t address = world.addresses[pick % world.addresses.size()];
        std::memcpy(&packet[i], &address, 8);
        i += 7;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MemoryManager_Init();
    RunnerState_MarkMainThread();
    ConsoleOutputHook = [](const char*) {};
    BytecodeProgram::ResetTables();
    Code_Variable_Init(0);
    Variable_BuiltIn_Init();
    Function_FreeAll();
    Debug_SetWatchExecution(false);
    TheWorld = MakeWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20)) return 0;
    const World& world = *TheWorld;

    std::vector<uint8_t> packet(16 + size - 1);
    if (size > 1) std::memcpy(packet.data() + 16, data + 1, size - 1);
    const uint32_t header[4] = {0xBE11C0DE, 44, static_cast<uint32_t>(packet.size()), data[0] % 24u};
    std::memcpy(packet.data(), header, sizeof header);
    PutAddresses(packet, world);

    DropChannel channel;
    Debug_ProcessPacket(&channel, packet.data(), static_cast<int32_t>(packet.size()));
    // While breakpoints are in, their break words sit in the code; the
    // service takes them out around every poll, as here.
    Debug_RemoveBreakpoints();
    for (size_t u = 0; u < world.units.size(); ++u) {
        const VMBuffer* vm = world.units[u]->vm;
        if (std::memcmp(vm->code, world.words[u].data(), world.words[u].size() * 4) != 0)
            Fail("the units' words changed under the request");
    }
    // Commands that change state leave it as a fresh game would see it.
    Debug_ClearBreakpoints();
    Debug_FreeUnusedConditions();
    Debug_SetBreakpointsSuspended(false);
    Debug_ResetLink();
    return 0;
}
