#pragma once
// Shared pieces of the sequence tests: the collector fixture with the
// sequence and curve tables emptied around each test, and script-style
// access to the properties of native views.

#include "tests/engine/Files/Code/gc_test_support.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

using RuntimeTest::ErrorOf;

#include <string>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/Sequence_Views.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "tests/engine/Files/Sequence/sequence_view_slots.h"

class SequenceTest : public GCTest {
protected:
    void SetUp() override
    {
        GCTest::SetUp();
        SequenceViewSlots_Name();
        CAnimCurveManager::Clear();
    }
    void TearDown() override
    {
        CAnimCurveManager::Clear();
        GCTest::TearDown();
    }

    // The prototype's accessor cell of a property.
    static RValue* PropertyCell(ZQObjectBase* object, const char* name)
    {
        RValue* cell = ZQObjectBase_FindSlotByName(object->m_Prototype, name);
        EXPECT_NE(cell, nullptr) << name;
        return cell;
    }
    // object.name (index ARRAY_INDEX_WHOLE_VALUE) or object.name[index], as a script reads it.
    static RValue Read(ZQObjectBase* object, const char* name, int32_t index = ARRAY_INDEX_WHOLE_VALUE)
    {
        RValue result{};
        result.kind = KIND_UNDEFINED;
        Array_LoadElement(&result, PropertyCell(object, name), object, index);
        return result;
    }
    static void Write(ZQObjectBase* object, const char* name, const RValue& value,
                      int32_t index = ARRAY_INDEX_WHOLE_VALUE)
    {
        Array_StoreElement(PropertyCell(object, name), &value, object, index);
    }
    static RValue Number(double value)
    {
        RValue v{};
        v.InitReal(value);
        return v;
    }
    static RValue Object(ZQObjectBase* object)
    {
        RValue v{};
        v.InitObject(object);
        return v;
    }
};
