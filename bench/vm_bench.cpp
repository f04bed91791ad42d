// The bytecode interpreter against Lua 5.4 on the same programs: recursive
// fib(27), summing 10,000,000 numbers, building a string, filling and
// summing an array, and a struct member read and written in a loop. Both
// sides run the same algorithm with while loops; each benchmark checks that
// the interpreter's result equals Lua's and reports the ratio of the two
// times as the counter "vs_lua" (below 2 is the target). The array is sized
// by writing its last element first: arrays grow to exactly the index
// written, so filling one upward from empty would copy it at every step.
// Between passes, untimed, each side runs a complete collection, as a
// frame's collector step would: a pass then starts without the garbage of
// the last one (the array pass would otherwise take fresh pages from the
// system every time, since only the collector frees an array's storage).

#include <benchmark/benchmark.h>

#include <string>

extern "C" {
#include <lua5.4/lauxlib.h>
#include <lua5.4/lua.h>
#include <lua5.4/lualib.h>
}

#include "bench/BestOf.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/Compiler_Functions.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/support/BytecodeProgram.h"

namespace {

const char* const kBytecode = R"(
.code fib args=1
.script fib
    push.v arg.0
    push.i.e 2
    set.i.v lt
    bf recurse
    push.v arg.0
    ret.v
recurse:
    push.v arg.0
    push.i.e 1
    sub.i.v
    call.i fib, 1
    push.v arg.0
    push.i.e 2
    sub.i.v
    call.i fib, 1
    add.v.v
    ret.v

.code fib27
    push.i.e 27
    conv.i.v
    call.i fib, 1
    ret.v

.code sum locals=2
    push.i.e 0
    conv.i.v
    pop.v.v local.total
    push.i.e 0
    conv.i.v
    pop.v.v local.i
loop:
    push.v local.i
    push.i 10000000
    set.i.v lt
    bf done
    push.v local.total
    push.v local.i
    add.v.v
    pop.v.v local.total
    push.v local.i
    push.i.e 1
    add.i.v
    pop.v.v local.i
    b loop
done:
    push.v local.total
    ret.v

.code strings locals=2
    push.s ""
    conv.s.v
    pop.v.v local.text
    push.i.e 0
    conv.i.v
    pop.v.v local.i
loop:
    push.v local.i
    push.i 20000
    set.i.v lt
    bf done
    push.v local.text
    push.s "x"
    add.s.v
    pop.v.v local.text
    push.v local.i
    push.i.e 1
    add.i.v
    pop.v.v local.i
    b loop
done:
    push.v local.text
    ret.v

.code arrays locals=3
    push.i 999999
    push.i.e 0
    conv.i.v
    pop.v.v local.a[]
    push.i.e 0
    conv.i.v
    pop.v.v local.i
fill:
    push.v local.i
    push.i 1000000
    set.i.v lt
    bf filled
    push.v local.i
    conv.v.i
    push.v local.i
    pop.v.v local.a[]
    push.v local.i
    push.i.e 1
    add.i.v
    pop.v.v local.i
    b fill
filled:
    push.i.e 0
    conv.i.v
    pop.v.v local.total
    push.i.e 0
    conv.i.v
    pop.v.v local.i
add:
    push.v local.i
    push.i 1000000
    set.i.v lt
    bf done
    push.v local.total
    push.v local.i
    conv.v.i
    push.v local.a[]
    add.v.v
    pop.v.v local.total
    push.v local.i
    push.i.e 1
    add.i.v
    pop.v.v local.i
    b add
done:
    push.v local.total
    ret.v

.code members locals=1
    push.i.e 0
    conv.i.v
    pop.v.v self.x
    push.i.e 0
    conv.i.v
    pop.v.v local.i
loop:
    push.v local.i
    push.i 1000000
    set.i.v lt
    bf done
    push.v self.x
    push.i.e 1
    add.i.v
    pop.v.v self.x
    push.v local.i
    push.i.e 1
    add.i.v
    pop.v.v local.i
    b loop
done:
    push.v self.x
    ret.v
)";

const char* const kLua = R"(
function fib(n)
    if n < 2 then return n end
    return fib(n - 1) + fib(n - 2)
end
function fib27() return fib(27) end
function sum()
    local total = 0
    local i = 0
    while i < 10000000 do
        total = total + i
        i = i + 1
    end
    return total
end
function strings()
    local text = ""
    local i = 0
    while i < 20000 do
        text = text .. "x"
        i = i + 1
    end
    return text
end
function arrays()
    local a = {}
    a[999999] = 0
    local i = 0
    while i < 1000000 do
        a[i] = i
        i = i + 1
    end
    local total = 0
    i = 0
    while i < 1000000 do
        total = total + a[i]
        i = i + 1
    end
    return total
end
function members()
    local s = {x = 0}
    local i = 0
    while i < 1000000 do
        s.x = s.x + 1
        i = i + 1
    end
    return s.x
end
)";

// The interpreter with the program loaded once for every benchmark.
struct Interpreter {
    BytecodeProgram program;
    ZQObjectBase* self = nullptr;
    std::string error;

    Interpreter()
    {
        MemoryManager_Init();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        Variable_BuiltIn_Init();
        Function_Compiler_Register();
        GlobalObject = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        self = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        GCRoots_Push(GlobalObject);
        GCRoots_Push(self);
        program.Load(kBytecode, 17, &error);
    }

    // The text of the value the unit leaves (numbers in %.17g), or the error.
    std::string Run(const char* unit)
    {
        RValue result;
        result.flags = 0;
        result.kind = KIND_UNDEFINED;
        result.v64 = 0;
        program.Run(unit, reinterpret_cast<CInstance*>(self), &result);
        std::string text;
        if (result.Kind() == KIND_STRING) {
            text = "text of " + std::to_string(result.pStr->Length());
        } else if (result.Kind() == KIND_NUMBER) {
            char number[64];
            std::snprintf(number, sizeof number, "%.17g", result.val);
            text = number;
        } else {
            text = RValueKind_GetName(result.kind);
        }
        result.Free();
        return text;
    }
};

Interpreter& TheInterpreter()
{
    static Interpreter interpreter;
    return interpreter;
}

struct Lua {
    lua_State* state = luaL_newstate();
    Lua()
    {
        luaL_openlibs(state);
        luaL_dostring(state, kLua);
    }
    ~Lua() { lua_close(state); }

    std::string Run(const char* function)
    {
        lua_getglobal(state, function);
        lua_call(state, 0, 1);
        std::string text;
        if (lua_type(state, -1) == LUA_TSTRING) {
            text = "text of " + std::to_string(lua_rawlen(state, -1));
        } else {
            char number[64];
            std::snprintf(number, sizeof number, "%.17g", lua_tonumber(state, -1));
            text = number;
        }
        lua_pop(state, 1);
        return text;
    }
};

Lua& TheLua()
{
    static Lua lua;
    return lua;
}

void Compare(benchmark::State& state, const char* program)
{
    Interpreter& vm = TheInterpreter();
    Lua& lua = TheLua();
    if (!vm.error.empty()) {
        state.SkipWithError(vm.error.c_str());
        return;
    }
    const std::string ours = vm.Run(program);
    const std::string theirs = lua.Run(program);
    if (ours != theirs) {
        state.SkipWithError(("results differ: " + ours + " against Lua's " + theirs).c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(vm.Run(program));
        state.PauseTiming();
        GC_CollectAll();
        state.ResumeTiming();
    }
    const double mine = BestSeconds(3, [&] { vm.Run(program); }, GC_CollectAll);
    const double reference = BestSeconds(
        3, [&] { lua.Run(program); }, [&] { lua_gc(lua.state, LUA_GCCOLLECT); });
    state.counters["vs_lua"] = mine / reference;
}

void BM_VM_Fib27(benchmark::State& state) { Compare(state, "fib27"); }
void BM_VM_Sum10M(benchmark::State& state) { Compare(state, "sum"); }
void BM_VM_StringBuilding(benchmark::State& state) { Compare(state, "strings"); }
void BM_VM_ArrayFillAndSum(benchmark::State& state) { Compare(state, "arrays"); }
void BM_VM_StructMembers(benchmark::State& state) { Compare(state, "members"); }

BENCHMARK(BM_VM_Fib27)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VM_Sum10M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VM_StringBuilding)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VM_ArrayFillAndSum)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VM_StructMembers)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
