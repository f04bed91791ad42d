// show_debug_message, debug_event, motion_add, the collector's built-ins and
// the game speed.

#include "engine/Files/Function/Debug_Functions.h"

#include <cstring>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Function/Function_String.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Handlers behind script functions that write messages, flip runtime switches, steer the collector
// and read or change the game speed. Each handler checks its argument count first and returns with
// result untouched when that check fails. DebugFunctions_Register ties the script names to the
// handlers, which hand the work on to the console, the collector, the memory manager or the
// runner. Message text is built in a scoped buffer and then printed through DebugMessage_Write.
// The two handlers that answer with figures share NewStruct, which places a fresh struct in result
// before fields are added.
constexpr size_t kWholeLineBytes = 1024;
constexpr size_t kPieceBytes = 1023;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

// The length is passed as the %.*s precision, so text needs no terminating NUL. With 2000 bytes of
// plain ASCII the loop prints 1023 bytes, then 977, and the line end follows once after the last
// piece.
void DebugMessage_Write(const char* text, size_t length)
{
    if (length <= kWholeLineBytes) {
        DebugConsole.Output("%.*s\n", static_cast<int>(length), text);
        return;
    }
    size_t at = 0;
    while (at < length) {
        size_t n = length - at < kPieceBytes ? length - at : kPieceBytes;
        // A piece ends before a character's continuation bytes, so no piece
        // holds half a character; a run of stray continuation bytes longer
        // than a piece is cut where it must be.
        if (at + n < length) {
            // Looks at the first byte after the piece and steps back while that byte continues a
            // character. If a three-byte character starts at offset 1022, text[1023] is a
            // continuation byte, so back drops to 1022 and the whole character moves to the next
            // piece.
            size_t back = n;
            while (back > 0 && IsContinuationByte(text[at + back])) --back;
            // A back of 0 would make the piece empty and at would never advance, so the full n is
            // kept in that case.
            if (back > 0) n = back;
        }
        DebugConsole.Output("%.*s", static_cast<int>(n), text + at);
        at += n;
    }
    DebugConsole.Output("\n");
}

namespace {

// show_debug_message(value, ...): the value's text, or with a string and
// further arguments, the string as a "{0}" format of their texts.
void F_ShowDebugMessage(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, -1)) return;
    ScopedTextBuffer text;
    // Only a string first argument is treated as a format. With any other first value the branch
    // below prints that value alone and the further arguments are ignored.
    if (argc > 1 && args[0].Kind() == KIND_STRING) {
        if (!String_AppendFormat(text, String_ArgText(args, 0), args + 1, argc - 1)) return;
    } else if (!String_AppendValue(text, args[0])) {
        return;
    }
    // The buffer's pointer can be null, which must not reach a %s conversion, so an empty literal
    // replaces it.
    DebugMessage_Write(text.text != nullptr ? text.text : "", static_cast<size_t>(text.length));
    if ((GameHeader_GetFirstWord() & GameHeader_BuiltWithoutDebugging) == 0)
        // The buffer's text carries no NUL: its length bounds it.
        Debug_QueueMessage(DebugMessageType_Dialog, text.text, static_cast<size_t>(text.length));
}

// Callback for MemoryManager_GetStats; userData is the struct that F_DebugEvent passes along with
// it. Figures become doubles, which are exact up to 2^53.
void AddStat(void* userData, const char* name, uint64_t value)
{
    static_cast<ZQObjectBase*>(userData)->AddReal(name, static_cast<double>(value), 0);
}

// Returns null with result untouched when the allocation fails, so callers test the pointer before
// adding fields. On success result already refers to the object, and the struct set-up works
// through that value, which is why InitObject comes first.
ZQObjectBase* NewStruct(RValue& result)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    if (object == nullptr) return nullptr;
    result.InitObject(object);
    ZQObjectBase_InitAsStruct(&result);
    return object;
}

// debug_event(text, [quiet]): switches of the runtime and the collector,
// and "DumpMemory", which answers with the heap figures as a struct.
void F_DebugEvent(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The text is compared exactly, case included. An unknown text changes no switch, but it is
    // still queued as a message unless quiet is set.
    if (!Arg_CheckCount(argc, 1, 2)) return;
    const char* text = Arg_GetString(args, 0);
    const bool quiet = argc > 1 && Arg_GetBool(args, 1);
    if (!quiet) Debug_QueueMessage(1, text);
    if (std::strcmp(text, "ErrorOnWarning") == 0) {
        ErrorOnWarning.store(true);
    } else if (std::strcmp(text, "DumpMemory") == 0) {
        // quiet does double duty: it suppresses the queued message above and is also handed to the
        // memory manager.
        if (ZQObjectBase* stats = NewStruct(result)) MemoryManager_GetStats(AddStat, stats, quiet);
    } else if (std::strcmp(text, "MultithreadGCOn") == 0) {
        GC_SetThreadSwitch(true);
    } else if (std::strcmp(text, "MultithreadGCOff") == 0) {
        GC_SetThreadSwitch(false);
    } else if (std::strcmp(text, "VMBadRefsIgnore") == 0) {
        VM_BadRefsIgnored = true;
    } else if (std::strcmp(text, "VMBadRefsCrash") == 0) {
        VM_BadRefsIgnored = false;
    } else if (std::strcmp(text, "VMTraceOn") == 0) {
        Runner_SetVMTrace(true);
    } else if (std::strcmp(text, "VMTraceOff") == 0) {
        Runner_SetVMTrace(false);
    }
}

void F_MotionAdd(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    Builtin_RequireInstance(self);
    // Needed in case the requirement call returns with a null self; AddMotion would otherwise be
    // called through a null pointer.
    if (self == nullptr) return;
    self->AddMotion(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1));
}

void F_GcCollect(RValue&, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    GC_RequestFullCollection();
}

void F_GcEnable(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    GC_SetEnabled(Arg_GetBool(args, 0));
}

void F_GcIsEnabled(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    result.InitReal(GC_IsEnabled() ? 1.0 : 0.0);
}

void F_GcGetStats(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    GCStats stats{};
    GC_GetStats(&stats);
    ZQObjectBase* object = NewStruct(result);
    if (object == nullptr) return;
    object->AddReal("objects_touched", stats.objectsTouched, 0);
    object->AddReal("objects_collected", stats.objectsCollected, 0);
    object->AddReal("traversal_time", static_cast<double>(stats.traversalTime), 0);
    object->AddReal("collection_time", static_cast<double>(stats.collectionTime), 0);
    object->AddReal("gc_frame", stats.gcFrame, 0);
    object->AddReal("generation_collected", stats.generationCollected, 0);
    object->AddReal("num_generations", stats.numGenerations, 0);
    ScopedRValue counts;
    // The count comes from the array member itself, so the script's array follows its size if that
    // changes.
    const int64_t n = sizeof stats.objectsInGeneration / sizeof stats.objectsInGeneration[0];
    if (RValueArray* array = ArrayValue_New(&counts.v, n)) {
        for (int64_t i = 0; i < n; ++i) array->elements[i].InitReal(stats.objectsInGeneration[i]);
    }
    // Runs even when no array could be made, so the call does not depend on array creation. counts
    // keeps its own hold on the value until the scope ends.
    object->AddValue("num_objects_in_generation", &counts.v, 0);
}

void F_GcTargetFrameTime(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    GC_SetTargetFrameTime(Arg_GetInt64(args, 0));
}

void F_GcGetTargetFrameTime(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    result.InitInt64(GC_GetTargetFrameTime());
}

// game_get_speed(type): type 0 frames per second, else microseconds a frame.
void F_GameGetSpeed(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    double fps = GameSpeed::GetFPS();
    // Written as a negated comparison so that NaN falls back to 30 as well as zero and negative
    // rates. The division below therefore never sees a zero; a rate of 50 reads as 20000
    // microseconds.
    if (!(fps > 0.0)) fps = 30.0;
    result.InitReal(Arg_GetInt32(args, 0) == 0 ? fps : 1000000.0 / fps);
}

// game_set_speed(value, type): type 0 frames per second, else microseconds
// a frame. A value that gives no positive finite rate changes nothing.
void F_GameSetSpeed(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const double value = Arg_GetReal(args, 0);
    // A value of 20000 with a nonzero type gives 1000000 / 20000 = 50 frames per second. A value
    // of 0 gives infinity, which the upper bound below rejects; NaN fails both comparisons.
    const double fps = Arg_GetInt32(args, 1) == 0 ? value : 1000000.0 / value;
    if (fps > 0.0 && fps < 1.0e300) GameSpeed::SetFPS(fps);
}

} // namespace

void DebugFunctions_Register()
{
    // The handlers registered with -1 take a varying number of arguments and enforce their own
    // range through Arg_CheckCount.
    Function_Add("show_debug_message", F_ShowDebugMessage, -1, true);
    Function_Add("debug_event", F_DebugEvent, -1, true);
    Function_Add("motion_add", F_MotionAdd, 2, true);
    Function_Add("gc_collect", F_GcCollect, 0, true);
    Function_Add("gc_enable", F_GcEnable, 1, true);
    Function_Add("gc_is_enabled", F_GcIsEnabled, 0, true);
    Function_Add("gc_get_stats", F_GcGetStats, 0, true);
    Function_Add("gc_target_frame_time", F_GcTargetFrameTime, 1, true);
    Function_Add("gc_get_target_frame_time", F_GcGetTargetFrameTime, 0, true);
    Function_Add("game_get_speed", F_GameGetSpeed, 1, true);
    Function_Add("game_set_speed", F_GameSetSpeed, 2, true);
}
