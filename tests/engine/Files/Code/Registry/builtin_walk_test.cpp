// Every registered built-in called, in a running headless game, with what a
// script can hand it through the calls that do not check the count for it:
// no arguments through its method value (as script_execute and callbacks
// call it), one argument fewer than registered through the runner interface
// extension libraries call built-ins by, and, while errors are suppressed as
// the debugger's watch evaluation does, non-struct values for every
// argument through compiled code's call. Each call must return or raise a
// script error and give back the call state it found; a crash fails under
// the sanitizers, and a call that does not return within a minute stops the
// program naming the built-in. None is left out.
//
// The game is the meadow fixture's data in a folder of its own, started
// headless as the runner does, its first room running; its save area is in
// that folder too, so built-ins that write files write there.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/Value/Nursery.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Debug/DebugView_Refs.h"
#include "engine/Files/Extension/Extension_RunnerInterface.h"
#include "engine/Files/Physics/PhysicsFixture_Class.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_Main.h"
#include "engine/Files/Runner/StartUp.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Variable/Variable_Targets.h"
#include "tests/support/TempFolders.h"

namespace {

// Stops the program, naming the built-in, when one call does not return in
// time; a hang would otherwise only show as the whole test timing out.
class CallWatch {
public:
    CallWatch() : thread_([this] { Watch(); }) {}
    ~CallWatch()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void Enter(const char* name)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        name_ = name;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        changed_.notify_all();
    }
    void Leave()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        name_ = nullptr;
        changed_.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            if (name_ == nullptr) {
                changed_.wait(lock);
                continue;
            }
            const char* watched = name_;
            if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && name_ == watched && !stop_) {
                std::fprintf(stderr, "%s did not return within a minute\n", watched);
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    const char* name_ = nullptr;
    std::chrono::steady_clock::time_point deadline_;
    bool stop_ = false;
    std::thread thread_;
};

RValue Real(double d)
{
    RValue v;
    v.flags = 0;
    v.InitReal(d);
    return v;
}

RValue Undefined()
{
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    return v;
}

// A string value of the test's own.
struct ScopedText {
    explicit ScopedText(const char* text) : value(Undefined()) { RValue_MakeString(&value, text); }
    ~ScopedText() { value.Free(); }
    ScopedText(const ScopedText&) = delete;
    ScopedText& operator=(const ScopedText&) = delete;
    RValue value;
};

// The value the walks pass. Its text, "127.1", is the loopback address, so
// built-ins that take a host or a URL (sockets, HTTP, name lookups) reach no
// other machine and, nothing listening on port 127, are refused at once.
constexpr double kWalkNumber = 127.1;
constexpr const char* kWalkText = "127.1";

class BuiltinWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new TempFolder();
        std::filesystem::copy_file(LH_MEADOW_DATA, folder_->File("data.win"));
        setenv("XDG_DATA_HOME", folder_->File("xdg_data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder_->File("xdg_config").c_str(), 1);
        const std::string game = folder_->File("data.win");
        const char* argv[] = {"lanternhop", "-game", game.c_str(), "-headless"};
        RunnerState_MarkMainThread();
        PlatformInit();
        Timing_Init();
        ParseCommandLine(4, argv);
        std::string error;
        started_ = Runner_OpenWindowSystem(&error) && (InitRunner(), StartGame()) && Run_StartFirstRoom();
        first_ = Variable_FirstLiveInRoom();
    }

    static void TearDownTestSuite()
    {
        Runner_End();
        // The shutdown leaves fixtures to the end of the process, and the
        // walks made some.
        PhysicsFixture_FreeTable();
        DebugVariableRef_FreeAll();
        Runner_CloseWindowSystem();
        delete folder_;
        folder_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(started_) << "the meadow game did not start";
        ASSERT_NE(first_, nullptr) << "the meadow room has no instance";
    }

    // Calls built-in id through call, then checks that the call gave back the
    // state it found. Script errors are what a bad call may give; anything
    // else thrown fails.
    template <typename F>
    void Walk(const char* walk, F&& call)
    {
        CallWatch watch;
        const bool suppressed = ErrorSuppressed.load();
        for (int32_t id = 0; id < Function_Count(); ++id) {
            const RFunction* record = Function_Get(id);
            if (record == nullptr || record->function == nullptr) continue;
            const std::string name = record->name;
            watch.Enter(record->name);
            try {
                call(id, record->argCount);
            } catch (const ZQQVLException&) {
            } catch (...) {
                ADD_FAILURE() << walk << ": " << name << " threw something other than a script error";
            }
            watch.Leave();
            EXPECT_EQ(CurrentBuiltin, nullptr) << walk << ": " << name;
            EXPECT_EQ(StackTraceHead, nullptr) << walk << ": " << name;
            EXPECT_EQ(VM_CurrentContext, nullptr) << walk << ": " << name;
            EXPECT_EQ(ErrorSuppressed.load(), suppressed) << walk << ": " << name;
            // What a frame would clear between calls of one step.
            ExceptionUnwinding = false;
            ErrorSeenWhileSuppressed = false;
            Nursery_Reset();
        }
    }

    // Self and other of every call: a live instance of the room. Built-ins
    // destroy some as the walks go on; the first one stays in memory until
    // the next frame removes it, which never comes.
    static CInstance* Self()
    {
        CInstance* live = Variable_FirstLiveInRoom();
        return live != nullptr ? live : first_;
    }

    // The id's one method value, as script_execute and callbacks use it
    // (kept by the collector's root container), made by method(undefined,
    // id); the caller frees it.
    static RValue MethodValueOf(int32_t id)
    {
        int32_t method = -1;
        EXPECT_TRUE(Function_Find("method", &method));
        RValue made = Undefined();
        RValue madeArgs[] = {Undefined(), Real(id)};
        RValue* args[] = {&madeArgs[0], &madeArgs[1]};
        CallBuiltin(Self(), Self(), &made, 2, method, args);
        return made;
    }

    static TempFolder* folder_;
    static bool started_;
    static CInstance* first_;
};

TempFolder* BuiltinWalk::folder_ = nullptr;
bool BuiltinWalk::started_ = false;
CInstance* BuiltinWalk::first_ = nullptr;

TEST_F(BuiltinWalk, NoArgumentsThroughAMethodValue)
{
    Walk("method value", [&](int32_t id, int32_t) {
        RValue made = MethodValueOf(id);
        RValue result = Undefined();
        Method_InvokeWithArgs(Self(), Self(), &result, &made, 0, nullptr);
        result.Free();
        made.Free();
    });
}

// What a built-in that declares arguments gives when a call through a value
// hands it none: the wrong count, as a direct call whose built-in reads the
// missing argument reports it, before the built-in does anything (a
// window_set_visible reached so would otherwise hide the window). Variadic
// ones and ones that declare none are called as given.
TEST_F(BuiltinWalk, NoArgumentsThroughAValueIsTheWrongCountForABuiltinThatDeclaresSome)
{
    int32_t scriptExecute = -1;
    ASSERT_TRUE(Function_Find("script_execute", &scriptExecute));
    const auto errorOf = [](const auto& call) -> std::string {
        try {
            call();
        } catch (const ZQQVLException& e) {
            return e.Message();
        }
        return std::string("<not thrown>");
    };
    Walk("declared, none given", [&](int32_t id, int32_t declared) {
        if (declared <= 0) return;
        const std::string expected = std::string(Function_Get(id)->name) + "() - wrong number of arguments";
        // script_execute(<the built-in's id>)
        EXPECT_EQ(errorOf([&] {
                      RValue madeArgs[] = {Real(id)};
                      RValue* args[] = {&madeArgs[0]};
                      RValue result = Undefined();
                      CallBuiltin(Self(), Self(), &result, 1, scriptExecute, args);
                      result.Free();
                  }),
                  expected)
            << "through script_execute";
        // The built-in's method value, called with none.
        RValue made = MethodValueOf(id);
        EXPECT_EQ(errorOf([&] {
                      RValue result = Undefined();
                      Method_InvokeWithArgs(Self(), Self(), &result, &made, 0, nullptr);
                      result.Free();
                  }),
                  expected)
            << "through its method value";
        made.Free();
    });
}

TEST_F(BuiltinWalk, OneArgumentFewerThanRegisteredThroughTheExtensionInterface)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    Walk("extension interface", [&](int32_t id, int32_t declared) {
        // One fewer than one is none, which the walk above covers.
        if (declared < 2) return;
        std::vector<RValue> args(static_cast<size_t>(declared - 1), Real(kWalkNumber));
        RValue result = Undefined();
        runner.CallFunction(id, Self(), Self(), declared - 1, &result, args.data());
        result.Free();
    });
}

TEST_F(BuiltinWalk, NonStructArgumentsWhileErrorsAreSuppressed)
{
    // Wherever a struct is expected: a number, whose bits are no pointer, and
    // a string, whose payload points at something that is no object.
    const ScopedText text(kWalkText);
    for (const RValue value : {Real(kWalkNumber), text.value}) {
        ErrorSuppressionGuard suppress;
        Walk("suppressed", [&](int32_t id, int32_t declared) {
            // Variadic ones get four, as many as most of them read.
            const int count = declared >= 0 ? declared : 4;
            std::vector<RValue> values(static_cast<size_t>(count), value);
            std::vector<RValue*> args;
            for (RValue& v : values) args.push_back(&v);
            RValue result = Undefined();
            CallBuiltin(Self(), Self(), &result, count, id, args.data());
            result.Free();
        });
    }
}

} // namespace
