/*
 * Puts the global rollback state, that is the frame, the input definitions and the player inputs,
 * back to a known start before and after each test. Tests build script values with the static
 * makers, hand them to an object through Set, which uses the value up, and look at them through
 * Get. State bytes go through DecodeState into a temporary file, which the peer reads and answers
 * with JSON. RunPeer builds the command line for every such call.
 */
#pragma once
// A running world for rollback tests: managed objects 0 and 1, an unmanaged
// object 2, a built-in for method values, helpers to make values and to run
// the Python peer (rollback_peer.py) on bytes the engine wrote.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Object/Instance.h"
#include "engine/multiplayer/Rollback_Input.h"
#include "engine/multiplayer/Rollback_State.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/WorldFixture.h"

namespace rollback_test {

// Never reads its arguments; it is there to be registered by name so that Method has a function to
// refer to.
inline void TestBuiltin(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.kind = KIND_UNDEFINED;
}

// The bytes a buffer holds from 0 to its position.
inline std::vector<uint8_t> Written(const IBuffer& buffer)
{
    // Copies only what was written, not the buffer's full capacity, so the result stays valid
    // after the buffer is gone.
    return std::vector<uint8_t>(buffer.m_pData, buffer.m_pData + buffer.m_Position);
}

inline std::string Hex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Runs the peer with the arguments; its standard output.
inline std::string RunPeer(const std::vector<std::string>& arguments)
{
    // The encoding is fixed so that the peer's output does not depend on the locale the tests run
    // in.
    std::string command = std::string("PYTHONIOENCODING=utf-8 '") + LH_PYTHON3 + "' '" + LH_ROLLBACK_PEER + "'";
    for (const std::string& argument : arguments) {
        std::string quoted;
        // Inside single quotes the shell takes everything literally but the quote itself, so that
        // one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
        // An empty argument still arrives, as ''.
        for (char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " '" + quoted + "'";
    }
    std::string output = CommandOutput(command, command);
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

// The peer's JSON of a state.
inline std::string DecodeState(const std::vector<uint8_t>& bytes, int32_t inputBytes)
{
    char path[] = "/tmp/lh_rollback_state_XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    // Only the unique name is needed; the stream below opens the file again by it.
    close(fd);
    {
        // The inner block closes the stream, so all bytes are in the file before the peer opens
        // it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string json = RunPeer({"decode", path, std::to_string(inputBytes)});
    unlink(path);
    return json;
}

class RollbackWorld : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        // The base world must stand before objects are made in it; TearDown goes the other way and
        // takes it down last.
        WorldTest::SetUp();
        MakeObject(0)->m_managed = true;
        MakeObject(1)->m_managed = true;
        MakeObject(2);
        FinishObjects();
        // Method looks the built-in up by this name, so the two must stay the same.
        Function_Add("rollback_test_fn", TestBuiltin, 0, true);
        Rollback_SetFrame(0);
        Rollback_SetDeferDestroy(false);
        InputDefinition_Reset();
        RollbackInput_Clear();
        // No input block: states end with the random state.
        RollbackInput_AllocatePlayers(0);
    }
    void TearDown() override
    {
        InputDefinition_Reset();
        RollbackInput_Clear();
        RollbackInput_AllocatePlayers(0);
        Rollback_SetFrame(0);
        WorldTest::TearDown();
    }

    static RValue Number(double d)
    {
        RValue v{};
        v.InitReal(d);
        return v;
    }
    static RValue Text(const char* text)
    {
        RValue v{};
        v.kind = KIND_UNDEFINED;
        RValue_AssignString(&v, text);
        return v;
    }
    // A new plain struct value.
    static RValue Struct()
    {
        RValue v{};
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        v.InitObject(object);
        // Works on the object through the value, so v has to hold it by now.
        ZQObjectBase_InitAsStruct(&v);
        return v;
    }
    static RValue Array(std::initializer_list<double> numbers)
    {
        RValue v{};
        v.kind = KIND_ARRAY;
        v.pArray = Array_Create();
        int32_t i = 0;
        for (double d : numbers) {
            RValue n = Number(d);
            // Elements go in at 0, 1, 2 and so on, in the order of the list.
            Array_SetElement(&v, &n, nullptr, i++);
        }
        return v;
    }
    static RValue InstanceRef(int32_t id)
    {
        RValue v{};
        v.kind = KIND_REF;
        // The type sits in the upper 32 bits and the id in the lower. The id goes through uint32_t
        // because a negative one would otherwise extend its sign over the type: -1 fills only the
        // lower half, as 0xFFFFFFFF.
        v.v64 = static_cast<int64_t>(static_cast<uint64_t>(REFTYPE_INSTANCE) << 32 | static_cast<uint32_t>(id));
        return v;
    }
    // A method of the test built-in bound to self (null: unbound but with a
    // bound-self slot left unset).
    static RValue Method(ZQObjectBase* self)
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find("rollback_test_fn", &id));
        ScopedRValue unbound;
        EXPECT_TRUE(Method_NewForFunctionId(&unbound.v, id));
        RValue v{};
        v.kind = KIND_UNDEFINED;
        // Makes the result from the unbound method, which is only a local helper and is not handed
        // out.
        ScriptRef_CopyBound(v, Method_FromValue(&unbound.v), self);
        return v;
    }
    static void Set(ZQObjectBase* object, const char* name, RValue value)
    {
        object->AddValue(name, &value, 0);
        // Frees the value after adding it, so callers pass a fresh one, such as Set(object, "x",
        // Text("a")), and must not use or free it afterwards.
        value.Free();
    }
    static const RValue* Get(ZQObjectBase* object, const char* name)
    {
        // Points at the object's own slot and not at a copy, so it must not be used after the
        // object is gone.
        return ZQObjectBase_FindSlotByName(object, name);
    }
};

} // namespace rollback_test
