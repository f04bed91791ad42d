// Starting a room of 1,000 placed instances, each with a pre-create unit of
// six assignments (reals, integers, a boolean and a constant string, as the
// game's rooms write them), against the same room without units (target
// within 1.3x). The start is what a room change does before Game Start: the
// live room made from its data, then the creation walk with each instance's
// Pre-Create and Create events and its code.
//
// As in the game, the object's Pre-Create event first gives the instance its
// variable definitions (the same six variables), and the unit overrides them.
// A second pair of rooms, of an object without definitions, shows the cost
// when the units make the variables themselves (no target: the slots are
// made either way in the game, by the definitions).
//
// The units are written with the game's kit, as the game's room code is,
// and bound by the runtime's start-up lookup pass.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BestOf.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Load.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Load.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Platform/MemoryManager.h"
#include "game/kit/Kit.h"
#include "tools/datafile/GameDataProject.h"

namespace {

using kit::operator""_s;

constexpr int kInstances = 1000;
// Rooms of instances of the object with definitions, with and without the
// unit; then the same for the object without definitions.
constexpr int32_t kUnitRoom = 0;
constexpr int32_t kPlainRoom = 1;
constexpr int32_t kBareUnitRoom = 2;
constexpr int32_t kBareRoom = 3;

// The six variables, as the object's definitions and the units name them.
kit::Var pressed_at{"bench_var_0"};
kit::Var bounce{"bench_var_1"};
kit::Var armed{"bench_var_2"};
kit::Var drop{"bench_var_3"};
kit::Var facing_mode{"bench_var_4"};
kit::Var sound_name{"bench_var_5"};

void RoomCC_rm_bench_0_PreCreate()
{
    kit::line(1); pressed_at = 1.3;
    kit::line(2); bounce = kit::integer(3);
    kit::line(3); armed = true;
    kit::line(4); drop = -6;
    kit::line(5); facing_mode = kit::integer(2);
    kit::line(6); sound_name = "pressed"_s;
}

// The object's variable definitions: the same six variables, their defaults.
void Object_obj_piece_PreCreate_0()
{
    kit::line(1); pressed_at = 0;
    kit::line(2); bounce = 0;
    kit::line(3); armed = 0;
    kit::line(4); drop = 0;
    kit::line(5); facing_mode = 0;
    kit::line(6); sound_name = 0;
}

// The native entries, as the generated table writes them.
void qvl_RoomCC_rm_bench_0_PreCreate(CInstance* self, CInstance* other)
{
    kit::RunEvent("qvl_RoomCC_rm_bench_0_PreCreate", self, other, &RoomCC_rm_bench_0_PreCreate);
}

void qvl_Object_obj_piece_PreCreate_0(CInstance* self, CInstance* other)
{
    kit::RunEvent("qvl_Object_obj_piece_PreCreate_0", self, other, &Object_obj_piece_PreCreate_0);
}

template <void (*F)(CInstance*, CInstance*)>
CompiledScriptFunction Entry()
{
    return reinterpret_cast<CompiledScriptFunction>(reinterpret_cast<void (*)()>(F));
}

CompiledFunction Units[] = {
    {"qvl_RoomCC_rm_bench_0_PreCreate", Entry<&qvl_RoomCC_rm_bench_0_PreCreate>(), nullptr},
    {"qvl_Object_obj_piece_PreCreate_0", Entry<&qvl_Object_obj_piece_PreCreate_0>(), nullptr},
};
constexpr int32_t kRoomUnit = 0;
constexpr int32_t kDefinitionsUnit = 1;
CompiledGameInfo Game = {nullptr, 0, 0, 0, 2, nullptr, nullptr, Units, &StackTraceHead};

std::vector<uint8_t> BenchData()
{
    GameDataProject p;
    p.code = std::vector<CodeChunkUnit>{};
    // The plain room is the game's first room: the one start made before any
    // measurement uses it up, so every measured start is an ordinary one
    // (the first room's first start follows the creation order its data
    // lists, which these rooms leave empty).
    p.general.roomOrder = {kPlainRoom, kUnitRoom, kBareUnitRoom, kBareRoom};
    ObjectChunkObject piece;
    piece.name = "obj_piece";
    piece.events = {{14, 0, kDefinitionsUnit}};
    ObjectChunkObject bare;
    bare.name = "obj_bare";
    p.objects = std::vector<ObjectChunkObject>{piece, bare};
    p.rooms = std::vector<RoomChunkRoom>{};
    struct RoomKind {
        const char* name;
        int32_t object;
        int32_t unit;
    };
    for (const RoomKind& kind : {RoomKind{"rm_bench", 0, kRoomUnit}, RoomKind{"rm_plain", 0, -1},
                                 RoomKind{"rm_bare_bench", 1, kRoomUnit}, RoomKind{"rm_bare", 1, -1}}) {
        RoomChunkRoom room;
        room.name = kind.name;
        RoomChunkLayer layer;
        layer.name = "front_layer";
        layer.id = 1;
        for (int i = 0; i < kInstances; ++i) {
            RoomChunkInstance placed;
            placed.objectIndex = kind.object;
            placed.id = 100001 + i;
            placed.x = (i % 40) * 16;
            placed.y = (i / 40) * 16;
            placed.preCreationCode = kind.unit;
            room.instances.push_back(placed);
            layer.instances.push_back(placed.id);
        }
        room.layers = {layer};
        p.rooms->push_back(room);
    }
    return GameDataProject_Build(p);
}

// The game data read as start-up reads it, once per process.
struct World {
    std::vector<uint8_t> image = BenchData();

    World()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        GC_SetEnabled(false);
        Game.variableRefs = kit::References_VariableList();
        Game.functionRefs = kit::References_FunctionList();
        Game.variableCount = kit::References_VariableCount();
        CompiledGame_Set(&Game);
        CompiledGame_LookupPass();
        Layer_InitPools();
        Object_CreateInternal(1000);
        GameData_SetImage(image.data(), image.size());
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        ChunkTable_Register("OBJT", OBJT_Load, true);
        ChunkTable_Register("ROOM", ROOM_Load);
        ChunkTable_Register("STRG", nullptr);
        ChunkTable_Register("CODE", nullptr);
        std::string error;
        if (!Form_Open(&error) || !ChunkTable_Read("GEN8", &error) || !ChunkTable_ReadRemaining(&error)) {
            std::fprintf(stderr, "room_start_bench: %s\n", error.c_str());
            std::abort();
        }
        Room_Activate(kPlainRoom);
        Room_CreateInstances(kPlainRoom);
        EndRoom(kPlainRoom);
        CheckUnitsRun();
    }

    // A unit that did not run would make the measurement meaningless: the
    // last placed instance of the unit room must hold the unit's values.
    static void CheckUnitsRun()
    {
        Room_Activate(kUnitRoom);
        Room_SetCurrent(kUnitRoom);
        Room_CreateInstances(kUnitRoom);
        CInstance* last = FindInstanceById(100000 + kInstances);
        const RValue* text = last != nullptr ? Instance_AsObject(last)->FindSlot(sound_name.slot()) : nullptr;
        const RValue* real = last != nullptr ? Instance_AsObject(last)->FindSlot(pressed_at.slot()) : nullptr;
        if (text == nullptr || text->Kind() != KIND_STRING || real == nullptr || real->val != 1.3) {
            std::fprintf(stderr, "room_start_bench: the pre-create units did not run\n");
            std::abort();
        }
        EndRoom(kUnitRoom);
    }

    static void EndRoom(int32_t room)
    {
        Room_End(room);
        InstanceMap_DeleteAll();
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

void StartRoom(int32_t room)
{
    Room_Activate(room);
    Room_SetCurrent(room);
    Room_CreateInstances(room);
}

double StartSeconds(int32_t room)
{
    return BestSeconds(15, [room] { StartRoom(room); }, [room] { World::EndRoom(room); });
}

void BM_RoomStart(benchmark::State& state)
{
    TheWorld();
    const auto room = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        StartRoom(room);
        state.PauseTiming();
        World::EndRoom(room);
        state.ResumeTiming();
    }
    if (room == kUnitRoom) {
        const double ratio = StartSeconds(kUnitRoom) / StartSeconds(kPlainRoom);
        state.counters["vs_no_units"] = ratio;
        std::printf("room start, 1,000 instances with six-assignment pre-create units: %.2fx of the same room "
                    "without units (target 1.3x)\n",
                    ratio);
    } else if (room == kBareUnitRoom) {
        const double ratio = StartSeconds(kBareUnitRoom) / StartSeconds(kBareRoom);
        state.counters["vs_no_units"] = ratio;
        std::printf("room start, 1,000 instances of an object without variable definitions, whose units make the "
                    "six variables: %.2fx of the same room without units (no target)\n",
                    ratio);
    }
}
BENCHMARK(BM_RoomStart)
    ->Arg(kPlainRoom)
    ->Arg(kUnitRoom)
    ->Arg(kBareRoom)
    ->Arg(kBareUnitRoom)
    ->Unit(benchmark::kMicrosecond);

} // namespace
