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

class SequenceTest : public GCTest {
protected:
    void SetUp() override
    {
        GCTest::SetUp();
        // The views' prototypes are built once per process, but the fixture
        // resets the variable table before every test: naming their members
        // in one fixed order right after the reset keeps each name's slot.
        for (const char* name : {"name", "channels", "type", "iterations", "points", "posx", "value"})
            Code_Variable_FindOrAdd(name);
        // Then every member of the sequence views, in table order.
        for (const char* view : ViewClassNames()) {
            int32_t count = 0;
            const NativeClassMember* members = SequenceView_Members(view, &count);
            for (int32_t i = 0; i < count; ++i) {
                if (Variable_BuiltIn_Find(members[i].name) < 0) Code_Variable_FindOrAdd(members[i].name);
            }
        }
        Code_Variable_FindOrAdd("keyframes");
        CAnimCurveManager::Clear();
    }
    void TearDown() override
    {
        CAnimCurveManager::Clear();
        GCTest::TearDown();
    }

    // The class names of the sequence views.
    static std::vector<const char*> ViewClassNames()
    {
        return {"Sequence", "SequenceTrack", "SequenceRealTrack", "SequenceColourTrack", "SequenceAudioEffectTrack",
                "SequenceClipMaskTrack", "SequenceKeyframe", "SequenceKeyframeData", "SequenceAudioEffectKeyframeData",
                "SequenceAudioKeyframeData", "SequenceBoolKeyframeData", "SequenceColourKeyframeData",
                "SequenceGraphicKeyframeData", "SequenceInstanceKeyframeData", "SequenceMessageEventKeyframeData",
                "SequenceParticleKeyframeData", "SequenceRealKeyframeData", "SequenceSequenceKeyframeData",
                "SequenceSpriteFramesKeyframeData", "SequenceStringKeyframeData", "SequenceTextKeyframeData",
                "SequenceEvalNode", "SequenceInstance"};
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
