#pragma once
// Shared helpers of the variable tests: the built-in registry started as the
// runner starts it, a global object, and instances listed in the instance
// map. Everything a test makes is taken down again when it ends, so tests of
// other modules in the same program still meet an empty registry.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "tests/engine/Files/Code/value_ops_test_support.h"

class VariableTest : public ValueOpsTest {
protected:
    void SetUp() override
    {
        ValueOpsTest::SetUp();
        ErrorAbortPending = false;
        InstanceNotFound = false;
        Variable_BuiltIn_Init();
        Variable_Global_Init();
        GlobalObject = Keep(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT));
    }
    void TearDown() override
    {
        for (RValue& v : results_) v.Free();
        results_.clear();
        GlobalObject = nullptr;
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) delete *it;
        kept_.clear();
        Variable_BuiltIn_Free();
        ValueOpsTest::TearDown();
    }

    template <class T>
    T* Keep(T* object)
    {
        kept_.push_back(object);
        return object;
    }
    ZQObjectBase* NewStruct() { return Keep(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT)); }
    // An instance listed in the instance map under its id.
    CInstance* NewInstance(int32_t id, int32_t objectIndex = 0)
    {
        CInstance* instance = Keep(new CInstance(id, objectIndex));
        InstanceMap_Add(instance);
        return instance;
    }

    static int32_t Slot(const char* name) { return Code_Variable_FindOrAdd(name); }
    static int32_t Builtin(const char* name)
    {
        const int32_t slot = Variable_BuiltIn_Find(name);
        EXPECT_GE(slot, 0) << name;
        return slot;
    }

    // A value slot for a read; released when the test ends.
    RValue& Out()
    {
        results_.push_back(Unset());
        return results_.back();
    }

    static RValue ObjectValue(ZQObjectBase* object)
    {
        RValue v{};
        v.InitObject(object);
        return v;
    }

    // A member's own cell, or null.
    static RValue* Member(ZQObjectBase* object, int32_t slot) { return object->FindSlot(slot); }

private:
    std::vector<ZQObjectBase*> kept_;
    std::deque<RValue> results_;
};
