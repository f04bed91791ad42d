/*
 * Gives the interpreter's tests a fixture that sets up the shared tables, roots and error flags
 * before each test and clears them after it, plus small built-ins for assembled programs to call.
 * A test hands its text to Load, then runs units by name through Run or the wrappers that turn the
 * outcome into a double or an error message. Effects are read back from the result, through
 * Member, or from Recorded. Much of this state is global, so a derived SetUp or TearDown has to
 * call the base one, and Load has to come before a run.
 */
#pragma once
// The interpreter's tests run assembled programs loaded as game data
// (tests/support/BytecodeProgram.h). Built-ins the programs call are
// registered by name first; their indices follow the registration order, as
// in the game.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/Compiler_Functions.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/VM/VM_Arguments.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Functions.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Run/Chunk_STRG.h"
#include "engine/Files/Run/Chunk_VARI.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "tests/support/BytecodeProgram.h"

namespace vmtest {

// Sets flags, kind and payload by hand, so no field depends on what a plain declaration leaves in
// it.
inline RValue Undefined()
{
    RValue v;
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    return v;
}

inline RValue Real(double d)
{
    RValue v = Undefined();
    v.InitReal(d);
    return v;
}

// The caller owns the string: Run frees it when it is passed as an argument, otherwise the holder
// has to call Free.
inline RValue Text(const char* text)
{
    RValue v = Undefined();
    RValue_MakeString(&v, text);
    return v;
}

// A value of another kind gives a marker text, so a comparison fails readably instead of reading
// the wrong payload. Null text becomes "", because a std::string must not be built from a null
// pointer.
inline std::string TextOf(const RValue& v)
{
    if (v.Kind() != KIND_STRING) return "<not a string>";
    const char* text = RValueString::Text(v.pStr);
    return text != nullptr ? text : "";
}

// The message of the runtime error the call throws, or "<not thrown>".
template <typename F>
std::string ErrorOf(F&& run)
{
    try {
        run();
    } catch (const ZQQVLException& e) {
        // Exceptions of other types are not caught here and reach the test framework.
        return e.Message();
    }
    return "<not thrown>";
}

// Built-ins the programs call.
inline std::vector<std::string> Recorded;

// Arguments of other kinds count as 0 instead of raising an error: 2, "x" and 3 give 5.
inline void F_Sum(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    double sum = 0.0;
    for (int i = 0; i < argc; ++i) sum += args[i].Kind() == KIND_NUMBER ? args[i].val : 0.0;
    result.InitReal(sum);
}

inline void F_Fail(RValue&, CInstance*, CInstance*, int, RValue*)
{
    ReportRuntimeError("lh_vm_fail was called");
}

// Records each argument's text (or kind) and the count.
inline void F_Record(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // For the arguments 2.5 and "ab" the line becomes "2: 2.5 ab".
    std::string line = std::to_string(argc) + ":";
    for (int i = 0; i < argc; ++i) {
        line += " ";
        if (args[i].Kind() == KIND_STRING) {
            line += TextOf(args[i]);
        } else if (args[i].Kind() == KIND_NUMBER) {
            char number[64];
            // %g keeps six significant digits, so 1234567 is recorded as 1.23457e+06 and close
            // values can look the same.
            std::snprintf(number, sizeof number, "%g", args[i].val);
            line += number;
        } else {
            line += RValueKind_GetName(args[i].kind);
        }
    }
    Recorded.push_back(line);
    result.InitReal(argc);
}

inline void F_Undefined(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
}

inline void F_ArgumentCount(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // Reads the interpreter's global count, not its own argc, which is 0 by its registration.
    result.InitReal(VM_CurrentArgCount);
}

class VMTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        BytecodeProgram::ResetTables();
        Code_Variable_SetNewFormat(false);
        // With the name table present, errors are thrown as script exceptions.
        Code_Variable_Init(0);
        Variable_BuiltIn_Init();
        // Indices follow the order of registration, so the table is emptied first and refilled in
        // a fixed order. A derived fixture adds its built-ins after this SetUp and leaves these
        // indices unchanged.
        Function_FreeAll();
        Function_Compiler_Register();
        Function_VM_Register();
        // Built-ins that loop over argc are registered with -1, those that take nothing with 0.
        Function_Add("lh_vm_sum", F_Sum, -1, false);
        Function_Add("lh_vm_fail", F_Fail, 0, false);
        Function_Add("lh_vm_record", F_Record, -1, false);
        Function_Add("lh_vm_argument_count", F_ArgumentCount, 0, false);
        Function_Add("lh_vm_undefined", F_Undefined, 0, false);
        Recorded.clear();
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        ErrorAbortPending = false;
        StackTraceHead = nullptr;
        GlobalObject = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        self_ = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        // Both structs are held through raw pointers in C++, so they are pushed as roots to
        // survive a collection during a run.
        GCRoots_Push(GlobalObject);
        GCRoots_Push(self_);
        // Measured after the two pushes, so the check in TearDown covers just what the test itself
        // adds or removes.
        rootDepth_ = GCRoots_Depth();
        ConsoleOutputHook = [](const char*) {};
    }

    void TearDown() override
    {
        // The balance is checked before the cleanup, which would hide a leftover level or root.
        // EXPECT is used so that a failure still lets the cleanup run.
        EXPECT_EQ(VM_CurrentContext, nullptr) << "a level was left running";
        EXPECT_EQ(VM_LevelDepth, 0);
        EXPECT_EQ(GCRoots_Depth(), rootDepth_) << "the root stack is out of balance";
        GCRoots_Pop(GCRoots_Depth());
        program_.Unload();
        Code_FreeTable();
        Code_Variable_SetNewFormat(false);
        ConsoleOutputHook = nullptr;
        ErrorSuppressed = false;
        ExceptionPending = false;
        ExceptionUnwinding = false;
        // The struct lost its root above, so the global pointer must not outlive this test.
        GlobalObject = nullptr;
    }

    // Assembles and loads the program (asserting that both work).
    void Load(const std::string& text, int version = 17)
    {
        std::string error;
        ASSERT_TRUE(program_.Load(text, version, &error)) << error;
    }

    // May return null after noting the failure, so callers that go on to use the unit must allow
    // for it.
    CCode* Unit(const std::string& name)
    {
        CCode* code = program_.Unit(name);
        if (code == nullptr) ADD_FAILURE() << "no unit " << name;
        return code;
    }

    // Runs a unit with self (the test's struct unless given) and arguments;
    // the value it leaves, released by the caller.
    RValue Run(const std::string& name, std::vector<RValue> args = {}, ZQObjectBase* self = nullptr,
               ZQObjectBase* other = nullptr)
    {
        // A unit that writes no result therefore leaves undefined.
        RValue result = Undefined();
        // Frees the arguments from a destructor, so they are released when the run throws as well;
        // RunError depends on that.
        struct ReleaseArgs {
            std::vector<RValue>& args;
            ~ReleaseArgs()
            {
                for (RValue& a : args) a.Free();
            }
        } release{args};
        program_.Run(name, reinterpret_cast<CInstance*>(self != nullptr ? self : self_), &result,
                     static_cast<int>(args.size()), args.empty() ? nullptr : args.data(),
                     reinterpret_cast<CInstance*>(other));
        return result;
    }

    // Accepts numbers and bools, so a comparison reads as 1.0 or 0.0. Another kind fails the test
    // and gives -12345.0, and the value is taken out before the result is freed.
    double RunReal(const std::string& name, std::vector<RValue> args = {})
    {
        RValue result = Run(name, std::move(args));
        const double value = result.Kind() == KIND_NUMBER || result.Kind() == KIND_BOOL ? result.val : -12345.0;
        EXPECT_TRUE(result.Kind() == KIND_NUMBER || result.Kind() == KIND_BOOL)
            << "kind " << RValueKind_GetName(result.kind);
        result.Free();
        return value;
    }

    // The error a run throws, or "<not thrown>".
    std::string RunError(const std::string& name, std::vector<RValue> args = {})
    {
        return ErrorOf([&] {
            RValue result = Run(name, std::move(args));
            result.Free();
        });
    }

    // A member of an object by name (unset when it has none); self_ by default.
    RValue Member(const char* name, ZQObjectBase* object = nullptr)
    {
        if (object == nullptr) object = self_;
        const RValue* cell = ZQObjectBase_FindSlotByName(object, name);
        // A missing member is KIND_UNSET, which lets a test tell it from a member that holds
        // undefined. A found value still belongs to the object, so the tests do not free it.
        if (cell == nullptr) {
            RValue unset = Undefined();
            unset.kind = KIND_UNSET;
            return unset;
        }
        return *cell;
    }

    int32_t BuiltinIndex(const char* name)
    {
        int32_t id = -1;
        Function_Find(name, &id);
        return id;
    }

    BytecodeProgram program_;
    ZQObjectBase* self_ = nullptr;
    int rootDepth_ = 0;
};

} // namespace vmtest
