/*
 * Walks the linked stack-trace frames from the innermost outwards into a temporary list, then
 * turns that list into a script array of texts closed by a 0.
 */
#include "engine/Files/Code/VM/VM_Functions.h"

#include <cstdio>
#include <vector>

#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"

void F_DebugGetCallstack(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    int32_t max = 100;
    if (argc > 0 && args != nullptr) max = RValue_ToInt32(&args[0]);
    // A negative bound would size the array below its closing element.
    if (max < 0) max = 0;
    std::vector<const StackTraceFrame*> frames;
    for (const StackTraceFrame* frame = StackTraceHead; frame != nullptr && static_cast<int32_t>(frames.size()) < max;
         frame = frame->previous) {
        frames.push_back(frame);
    }
    // Released before the fields are overwritten, since afterwards the old payload could no longer
    // be reached.
    result.Free();
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
    RValue zero;
    zero.flags = 0;
    zero.InitReal(0.0);
    // The closing 0 goes in first, at the index equal to the frame count: with 3 frames it lands
    // at 3 and the loop fills 2, 1, 0. With max 0 it is the sole element.
    RValue_SetIndexed(&result, &zero, nullptr, static_cast<int32_t>(frames.size()));
    for (int32_t i = static_cast<int32_t>(frames.size()) - 1; i >= 0; --i) {
        const StackTraceFrame* frame = frames[static_cast<size_t>(i)];
        const char* name = frame->name != nullptr ? frame->name : "";
        char text[1024];
        if (frame->line < 0) {
            std::snprintf(text, sizeof text, "%s", name);
        } else {
            // Stored lines count from zero, so 0 prints as ":1"; widening before the addition
            // keeps the largest 32-bit line from overflowing.
            std::snprintf(text, sizeof text, "%s:%lld", name, static_cast<long long>(frame->line) + 1);
        }
        RValue element;
        element.flags = 0;
        RValue_MakeString(&element, text);
        RValue_SetIndexed(&result, &element, nullptr, i);
        element.Free();
    }
}

void Function_VM_Register()
{
    Function_Add("debug_get_callstack", F_DebugGetCallstack, -1, false);
}
