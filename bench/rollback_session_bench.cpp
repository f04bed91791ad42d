// One frame of a two-player sync-test session (input gathered, the frame
// stored, the previous frame loaded, the frame run again and stored again,
// both checksummed) for a room of 200 managed instances with 10 variables
// each that every Step event changes by a random step, against the same
// room's frame without a session. Target: within 3x.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Object/Event.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/FrameStages.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/multiplayer/Rollback_Functions.h"

namespace {

// A member name such as "n7". Formatted, not `"n" + std::to_string(v)`:
// g++ 12 at -O3 takes that for an overlapping copy and warns (-Wrestrict).
std::string MemberName(char prefix, int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%c%d", prefix, number);
    return text;
}

constexpr int kInstances = 200;
constexpr int kVariables = 10;
constexpr int kFramesPerPass = 20;

int32_t Slots[kVariables];

// The Step event: every variable takes a random step, as compiled code
// reads and writes it through its slot.
void StepUnit(CInstance* self, CInstance*)
{
    for (int32_t slot : Slots) {
        RValue value{};
        value.kind = KIND_UNDEFINED;
        GetObjectVariable(self, slot, ARRAY_INDEX_WHOLE_VALUE, &value, false, false);
        RValue next{};
        next.InitReal(value.val + (static_cast<int32_t>(Random_Int(3)) - 1) * 0.5);
        SetObjectVariable(self, slot, ARRAY_INDEX_WHOLE_VALUE, &next);
    }
}

CompiledFunction Units[1] = {
    {"qvl_Object_bench_step",
     reinterpret_cast<CompiledScriptFunction>(reinterpret_cast<void (*)()>(&StepUnit)), nullptr}};
CompiledGameInfo Game = {nullptr, 0, 0, 0, 1, nullptr, nullptr, Units, &StackTraceHead};

void Quiet() {}
bool QuietStart() { return true; }
void QuietCollect(int32_t) {}

void MakeWorld()
{
    static bool made = false;
    if (made) return;
    made = true;
    MemoryManager_Init();
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    GC_SetEnabled(false);
    CompiledGame_Set(&Game);
    // The console lines of a session are not what is measured.
    ConsoleOutputHook = [](const char*) {};
    FrameStageTable& s = g_FrameStages;
    s.collect = QuietCollect;
    s.resendRenderStates = Quiet;
    s.loadPending = Quiet;
    s.startFrame = QuietStart;
    s.pollInput = Quiet;
    s.completeAsyncJobs = Quiet;
    s.textureLoadUpdate = Quiet;
    s.drawPass = Quiet;
    s.videoUpdate = Quiet;
    s.audioSubTick = Quiet;
    Layer_InitPools();
    Object_CreateInternal(1000);
    CObject* object = Object_Add(0, "obj0");
    object->m_managed = true;
    auto* step = new CEvent(0);
    step->m_pCode = new CCode(0, 0);
    object->AddEvent(3, 0, step);
    ObjectLists_Create();
    CurrentRoom = new CRoom();
    Layer_Create(CurrentRoom, 0, "Instances", 1);
    for (int v = 0; v < kVariables; ++v) Slots[v] = Code_Variable_FindOrAdd(MemberName('n', v).c_str());
    for (int i = 0; i < kInstances; ++i) {
        CInstance* instance = CurrentRoom->CreateInstance(static_cast<float>(i), 10.0f, 0);
        for (int v = 0; v < kVariables; ++v) instance->AddReal(MemberName('n', v).c_str(), i + v, 0);
    }
    Function_Rollback_Register();
}

void Frames()
{
    for (int i = 0; i < kFramesPerPass; ++i) Run_Frame();
}

void CallBuiltin(const char* name, int argc, RValue* args)
{
    int32_t id = -1;
    Function_Find(name, &id);
    RValue result{};
    result.kind = KIND_UNDEFINED;
    Function_Get(id)->function(result, nullptr, nullptr, argc, args);
}

void StartSyncTest()
{
    RValue players{};
    players.InitReal(2);
    CallBuiltin("rollback_create_game", 1, &players);
}

void LeaveSyncTest()
{
    CallBuiltin("rollback_leave_game", 0, nullptr);
    Run_Frame(); // the reset
}

void BM_RollbackSyncTestSessionFrame(benchmark::State& state)
{
    MakeWorld();
    static double plain = 0.0;
    static double sync = 0.0;
    if (plain == 0.0) {
        // Plain and sync-test passes take turns, so a change in the load of
        // the machine reaches both; the shortest pass of each counts.
        plain = 1e30;
        sync = 1e30;
        for (int round = 0; round < 4; ++round) {
            Frames();
            plain = std::min(plain, BestSeconds(5, Frames) / kFramesPerPass);
            StartSyncTest();
            Frames();
            sync = std::min(sync, BestSeconds(5, Frames) / kFramesPerPass);
            LeaveSyncTest();
        }
        std::printf("rollback sync-test frame / plain frame: %.2f (%.1f us against %.1f us)\n", sync / plain,
                    sync * 1e6, plain * 1e6);
        StartSyncTest();
        Frames();
    }
    for (auto _ : state) Run_Frame();
    state.counters["ratio_vs_plain_frame"] = sync / plain;
}
BENCHMARK(BM_RollbackSyncTestSessionFrame)->Unit(benchmark::kMicrosecond);

} // namespace
