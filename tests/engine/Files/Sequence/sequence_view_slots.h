#pragma once
// The views' prototypes are built once per process, with each member at the
// slot its name had then; the fixtures reset the variable table before every
// test. Every fixture of this program that may build a view names the
// members after that reset at the same slots, so a name keeps its slot
// whichever fixture happens to build a prototype first.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Sequence/Sequence_Views.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"

// The class names of the sequence views.
inline const char* const SequenceViewClassNames[] = {
    "Sequence", "SequenceTrack", "SequenceRealTrack", "SequenceColourTrack", "SequenceAudioEffectTrack",
    "SequenceClipMaskTrack", "SequenceKeyframe", "SequenceKeyframeData", "SequenceAudioEffectKeyframeData",
    "SequenceAudioKeyframeData", "SequenceBoolKeyframeData", "SequenceColourKeyframeData",
    "SequenceGraphicKeyframeData", "SequenceInstanceKeyframeData", "SequenceMessageEventKeyframeData",
    "SequenceParticleKeyframeData", "SequenceRealKeyframeData", "SequenceSequenceKeyframeData",
    "SequenceSpriteFramesKeyframeData", "SequenceStringKeyframeData", "SequenceTextKeyframeData",
    "SequenceEvalNode", "SequenceInstance"};

// Names the members at the same slots in every test: names given before
// (by the fixture's own set-up) are padded up to a fixed first slot.
inline void SequenceViewSlots_Name()
{
    constexpr int32_t FirstSlot = VariableSlot_FirstScript + 64;
    int32_t last = -1;
    for (int32_t pad = 0; last < FirstSlot - 1; ++pad)
        last = Code_Variable_FindOrAdd(("@@view slot pad " + std::to_string(pad) + "@@").c_str());
    ASSERT_EQ(last, FirstSlot - 1) << "more names given before the views' members than the pad leaves room for";
    // The curve views' members first, then every sequence view's in table order.
    for (const char* name : {"name", "channels", "type", "iterations", "points", "posx", "value"})
        Code_Variable_FindOrAdd(name);
    for (const char* view : SequenceViewClassNames) {
        int32_t count = 0;
        const NativeClassMember* members = SequenceView_Members(view, &count);
        for (int32_t i = 0; i < count; ++i) {
            if (Variable_BuiltIn_Find(members[i].name) < 0) Code_Variable_FindOrAdd(members[i].name);
        }
    }
    Code_Variable_FindOrAdd("keyframes");
}
