// The state of the process-wide objects before start-up, and a clean exit.
//
// Each test runs its checks in a new process of this program (a death-test
// child that ends through exit()), so the checks see objects that nothing has
// registered into, drawn from or allocated from yet, whatever other tests of
// the program did before.

#include <dirent.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files/Run/EngineGlobals.h"
#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Collector/GC_Generation.h"
#include "engine/Files/Code/Collector/GC_Thread.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Extension/Extension_Library.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/JobManager.h"

namespace {

// Runs checks in a new process of this program. Failures print on the
// child's standard output and make it exit with 1.
template <class Checks>
void InFreshProcess(Checks checks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RunnerState_MarkMainThread();
            checks();
            std::fflush(nullptr);
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(EngineGlobals, EveryCheckedObjectStartsInItsStartState)
{
    InFreshProcess([] {
        EngineGlobals_Prepare();
        std::string report;
        for (const std::string& line : EngineGlobals_CheckStartState()) report += line + "\n";
        EXPECT_EQ(report, "");

        // The runtime core's and script execution's entries lead the list and
        // are set up now; the later subsystems' entries follow, left to them.
        bool laterSeen = false;
        for (const EngineGlobal& entry : EngineGlobals_List()) {
            if (entry.subsystem > 2) laterSeen = true;
            if (entry.subsystem <= 2) {
                EXPECT_FALSE(laterSeen) << entry.object;
                EXPECT_FALSE(entry.pending) << entry.object;
            }
        }
        EXPECT_STREQ(Extension_ProgramMachineName(), "x64/AMD64");
    });
}

TEST(EngineGlobals, FirstDrawWithoutSeedingEqualsFirstDrawAfterSeedingWithZero)
{
    InFreshProcess([] {
        RandomState start{};
        Random_SaveState(start);
        EXPECT_EQ(start.words[0], 38u);
        EXPECT_EQ(start.index, 0u);
        EXPECT_EQ(start.seed, 0u);

        const uint32_t unseeded = Random_Next();
        Random_Seed(0);
        EXPECT_EQ(Random_Next(), unseeded);
    });
}

TEST(EngineGlobals, NameLookupsBeforeStartUpFindNothing)
{
    InFreshProcess([] {
        for (const char* name : {"show_debug_message", "", static_cast<const char*>(nullptr)}) {
            const std::string shown = name != nullptr ? name : "(null)";
            int32_t id = 12345;
            EXPECT_FALSE(Function_Find(name, &id)) << shown;
            EXPECT_EQ(id, -1) << shown;
            EXPECT_EQ(Script_FindIndexByName(name), -1) << shown;
            EXPECT_EQ(Script_FindByName(name), -1) << shown;
            EXPECT_EQ(Sprite_Find(name), -1) << shown;
        }
        EXPECT_EQ(Function_Count(), 0);
        EXPECT_EQ(Function_Get(0), nullptr);
        EXPECT_EQ(Script_Count(), 0);
        EXPECT_EQ(Script_Get(0), nullptr);
        EXPECT_EQ(FindInstanceById(100000), nullptr);
        EXPECT_EQ(InstanceMap_Count(), 0);

        // The sprite name map is made by the first sprite and finds it.
        const int sprite = Sprite_AddEmpty("spr_player");
        ASSERT_EQ(sprite, 0);
        EXPECT_EQ(Sprite_Find("spr_player"), 0);
        EXPECT_EQ(Sprite_Find("spr_Player"), -1);
        EXPECT_EQ(Sprite_Find(Sprite_Get(Sprite_AddEmpty(nullptr))->GetName()), 1);
    });
}

TEST(EngineGlobals, VariableNameArraysStartEmpty)
{
    InFreshProcess([] {
        EXPECT_FALSE(Code_Variable_HasNameTable());
        EXPECT_EQ(Code_Variable_Find("speed_max"), VariableSlot_None);
        EXPECT_STREQ(Code_Variable_GetName(VariableSlot_FirstScript), "<unknown variable>");

        // Nothing listed, so the first name takes the first script slot.
        EXPECT_EQ(Code_Variable_FindOrAdd("speed_max"), VariableSlot_FirstScript);
        EXPECT_EQ(Code_Variable_FindOrAppend("older_name"), VariableSlot_FirstScript + 1);
        EXPECT_STREQ(Code_Variable_GetName(VariableSlot_FirstScript), "speed_max");
    });
}

TEST(EngineGlobals, GenerationsStartWithSixteenBucketSetsAndNoTimes)
{
    InFreshProcess([] {
        for (int32_t g = 0; g < GC_GenerationCount; ++g) {
            const GCGeneration* record = GC_GetGeneration(g);
            ASSERT_NE(record, nullptr) << g;
            EXPECT_EQ(record->index, g);
            ASSERT_NE(record->map, nullptr) << g;
            EXPECT_EQ(record->map->Capacity(), 16) << g;
            EXPECT_EQ(record->map->Count(), 0) << g;
            EXPECT_EQ(record->rootCount, 0) << g;
            EXPECT_TRUE(GC_GenerationRange(g)->IsEmpty()) << g;
            EXPECT_EQ(record->baselineRatio, 4096.0f) << g;
            EXPECT_EQ(record->time, -1) << g;
            EXPECT_EQ(record->previousTime, -1) << g;
        }
        EXPECT_EQ(GC_GetGeneration(-1), nullptr);
        EXPECT_EQ(GC_GetGeneration(GC_GenerationCount), nullptr);
    });
}

TEST(EngineGlobals, ObjectTableHandsOutZeroFirstAndGrowsOnlyAfter128Objects)
{
    InFreshProcess([] {
        EXPECT_EQ(g_ObjectTable.count, 0);
        EXPECT_EQ(ObjectTable_Get(0), nullptr);

        std::vector<ZQObjectBase*> objects;
        objects.push_back(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT));
        EXPECT_EQ(objects[0]->m_TableIndex, 0);
        EXPECT_EQ(g_ObjectTable.capacity, 128);
        EXPECT_EQ(g_ObjectTable.bitmapWords, 4);
        EXPECT_EQ(g_ObjectTable.runCapacity, 256);
        ASSERT_EQ(g_ObjectTable.runInts, 2);
        EXPECT_EQ(g_ObjectTable.runs[0], 1) << "what is left of the run {0, 127}";
        EXPECT_EQ(g_ObjectTable.runs[1], 127);

        while (objects.size() < 128) objects.push_back(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT));
        EXPECT_EQ(objects.back()->m_TableIndex, 127);
        EXPECT_EQ(g_ObjectTable.capacity, 128) << "128 objects fit the first table";

        objects.push_back(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT));
        EXPECT_EQ(objects.back()->m_TableIndex, 128);
        EXPECT_EQ(g_ObjectTable.capacity, 193);

        for (ZQObjectBase* object : objects) delete object;
        EXPECT_EQ(g_ObjectTable.count, 0);
    });
}

// ---- process exit --------------------------------------------------------------

int ThreadsOfThisProcess()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] != '.') ++count;
    }
    closedir(tasks);
    return count;
}

// Registered before any thread starts, so it runs after the exit handlers
// of the threads' owners. A thread that has been joined may stay listed for
// a moment while the kernel tears it down, so it looks again for a while.
void ExpectOnlyTheMainThreadAtExit()
{
    int threads = ThreadsOfThisProcess();
    for (int tries = 0; threads != 1 && tries < 2000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        threads = ThreadsOfThisProcess();
    }
    if (threads != 1) {
        std::fprintf(stderr, "%d threads still run at exit\n", threads);
        std::fflush(stderr);
        _exit(3);
    }
    std::fputs("only the main thread is left\n", stderr);
}

void NoteStarted(void* argument)
{
    static_cast<std::atomic<bool>*>(argument)->store(true);
}

TEST(EngineGlobalsExit, CleanExitStopsAndJoinsTheCollectorAndJobThreads)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RunnerState_MarkMainThread();
            std::atexit(ExpectOnlyTheMainThreadAtExit);
            static std::atomic<bool> started{false};
            g_pJobManager = new JobManager();
            g_pJobManager->Init(4);
            g_pJobManager->SubmitTask(NoteStarted, &started);
            while (!started.load()) std::this_thread::yield();
            GC_StartThread();
            if (!GC_ThreadRunning() || ThreadsOfThisProcess() < 3) {
                std::fputs("the threads did not start\n", stderr);
                _exit(4);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "only the main thread is left");
}

} // namespace
