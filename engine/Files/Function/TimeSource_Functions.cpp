// time_source_create, time_source_start, call_later and call_cancel.
//
// Handles are "time_source" references; a number is taken as an id. Either
// is looked up in the tree's own table before anything is done with it, so a
// handle of a cancelled source names nothing rather than freed memory.

#include "engine/Files/Function/TimeSource_Functions.h"

#include <cmath>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Function/TimeSource.h"

namespace {

// One microsecond, in seconds: the tree collects its time in microseconds, and CheckedPeriod
// raises shorter periods in seconds to this.
constexpr double kMinimumSeconds = 0.000001;
// The upper 32 bits of a reference that IsCallable accepts as a callback; the lower 32 bits then
// hold the function id.
constexpr int64_t kScriptRefType = 0x1000005;

// Packs the type into the upper half and the id into the lower half, the layout HandleId takes
// apart again. The id passes through uint32_t so that its sign cannot spread over the type bits.
// Id 5 becomes 0x0800000500000005.
void MakeHandle(RValue& result, int32_t id)
{
    result.flags = 0;
    result.kind = KIND_REF;
    result.v64 = static_cast<int64_t>(static_cast<uint64_t>(TimeSource_RefType) << 32 | static_cast<uint32_t>(id));
}

// The id a handle argument names: a time-source reference or a number;
// other values name nothing (-1).
int32_t HandleId(const RValue& v)
{
    if (v.Kind() == KIND_REF) {
        // A reference of another type, such as one to an asset, must not be taken for a source
        // that happens to have the same index, so the upper half is compared before the lower half
        // is used.
        return (static_cast<uint64_t>(v.v64) >> 32) == static_cast<uint32_t>(TimeSource_RefType) ? v.v32 : -1;
    }
    if (v.Kind() == KIND_NUMBER || v.Kind() == KIND_INT32 || v.Kind() == KIND_INT64 || v.Kind() == KIND_BOOL) {
        return RValue_AsInt32(v);
    }
    return -1;
}

// A missing source is only a console message, not a runtime error: the calling built-in returns
// early and the script goes on. The lookup can still give a source that was cancelled during the
// present walk and waits to be unlinked.
CTimeSource* FindOrSay(const RValue& v)
{
    const int32_t id = HandleId(v);
    CTimeSource* source = TimeSource_Find(id);
    if (source == nullptr) DebugConsole.Output("Error: Index %d does not correspond to an existing time source\n", id);
    return source;
}

// Method values pass without a look at their function. References and plain numbers must hold an
// id that the function registry accepts.
bool IsCallable(const RValue& v)
{
    if (Method_FromValue(&v) != nullptr) return true;
    const uint32_t kind = v.Kind();
    if (kind == KIND_REF) {
        return (static_cast<uint64_t>(v.v64) >> 32) == kScriptRefType && Function_IdIsCallable(v.v32);
    }
    if (kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64) {
        const int64_t id = RValue_AsInt64(v);
        // The range is tested before narrowing to 32 bits; otherwise 4294967301 would be cut to 5
        // and pass as function 5.
        return id >= 0 && id <= INT32_MAX && Function_IdIsCallable(static_cast<int32_t>(id));
    }
    return false;
}

int32_t CheckedUnits(const RValue* args, int i)
{
    const int32_t units = Arg_GetInt32(args, i);
    if (units != TimeSourceUnits_Seconds && units != TimeSourceUnits_Frames) {
        ReportRuntimeError("Illegal time source unit type: %d", units);
    }
    return units;
}

// The period in its units, raised to the smallest allowed and, for frames,
// cut to whole frames, with a warning when it had to change.
double CheckedPeriod(const char* name, double period, int32_t units)
{
    if (units == TimeSourceUnits_Frames) {
        // NaN and the infinities have no usable floor and count as 1 frame. 2.7 gives 2, and 0.4
        // gives 0, which the next line raises to 1.
        const double whole = std::isfinite(period) ? std::floor(period) : 1.0;
        const double used = whole < 1.0 ? 1.0 : whole;
        // A NaN period differs from every number, so it also reaches the warning.
        if (used != period) ReportWarning("%s: a period of %g frames is not a whole number of at least 1; %g is used",
                                          name, period, used);
        return used;
    }
    // Written as a negated >= so that NaN, for which the comparison is false, is replaced too. An
    // infinite period passes unchanged.
    if (!(period >= kMinimumSeconds)) {
        ReportWarning("%s: a period of %g seconds is below the smallest, %g; %g is used", name, period,
                      kMinimumSeconds, kMinimumSeconds);
        return kMinimumSeconds;
    }
    return period;
}

void CheckCallback(const RValue& v)
{
    if (!IsCallable(v)) ReportRuntimeError("Time source callback must be a method or function");
}

// time_source_create(parent, period, units, callback, [args], [reps], [expiry])
void F_TimeSourceCreate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Set first, so that an early return leaves -1 with the script; only a source that was really
    // created replaces it with a handle.
    result.InitReal(-1.0);
    if (argc < 4 || argc > 7) {
        ReportRuntimeError("time_source_create: 4-7 arguments are required");
        return;
    }
    CTimeSource* parent = FindOrSay(args[0]);
    if (parent == nullptr) return;
    const int32_t units = CheckedUnits(args, 2);
    CheckCallback(args[3]);
    // Stands in for a missing args parameter. It has to live until TimeSource_Create has copied
    // the value into the holder, because callArgs only refers to it.
    RValue none{};
    none.kind = KIND_UNDEFINED;
    const RValue& callArgs = argc > 4 ? args[4] : none;
    if (callArgs.Kind() != KIND_ARRAY && callArgs.Kind() != KIND_UNDEFINED) {
        ReportRuntimeError("Time source callback arguments must be an array");
    }
    // Without the argument the source fires once. -1 means without end, so 0 and anything below -1
    // are the values refused.
    const int32_t reps = argc > 5 ? Arg_GetInt32(args, 5) : 1;
    if (reps == 0 || reps < -1) ReportRuntimeError("Illegal time source repetition value: %d", reps);
    const int32_t expiry = argc > 6 ? Arg_GetInt32(args, 6) : TimeSourceExpiry_After;
    if (expiry != TimeSourceExpiry_Nearest && expiry != TimeSourceExpiry_After) {
        ReportRuntimeError("Illegal time source expiry type: %d", expiry);
    }
    // Checked after the other arguments, since the units decide whether the period is cut to whole
    // frames.
    const double period = CheckedPeriod("time_source_create", Arg_GetReal(args, 1), units);
    CConfigurableTimeSource* source = TimeSource_Create(parent, period, units, args[3], callArgs, reps, expiry);
    // Creation gives null for a parent that is already cancelled, and the result then stays -1.
    // The new source is not started; that is left to time_source_start.
    if (source != nullptr) MakeHandle(result, source->m_Id);
}

void F_TimeSourceStart(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    CTimeSource* source = FindOrSay(args[0]);
    if (source == nullptr) return;
    // This test also guards the static_cast below: a source without state is a plain CTimeSource
    // and has no m_State to write.
    if (!source->HasState()) {
        DebugConsole.Output("Error: Cannot change the state of a stateless built-in time source\n");
        return;
    }
    // A configurable source has counters to set up and so goes through Start. The other stateful
    // source, the game's root, only needs its state switched to active.
    if (auto* configurable = dynamic_cast<CConfigurableTimeSource*>(source)) {
        configurable->Start();
    } else {
        static_cast<CStatefulTimeSource*>(source)->m_State = TimeSourceState_Active;
    }
}

// call_later(period, units, callback, [repeat]): a started source under the
// game's source that destroys itself once it has fired (never, repeating).
void F_CallLater(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (!Arg_CheckCount(argc, 3, 4)) return;
    const int32_t units = CheckedUnits(args, 1);
    CheckCallback(args[2]);
    const bool repeat = argc > 3 && Arg_GetBool(args, 3);
    CTimeSource* parent = TimeSource_SelfDestroyingParent();
    if (parent == nullptr) {
        DebugConsole.Output("Error: Failed to find the self-destructing time source parent\n");
        return;
    }
    // With frames as units, a delay of 0.5 becomes 1 frame, with a warning under the name
    // call_later.
    const double period = CheckedPeriod("call_later", Arg_GetReal(args, 0), units);
    RValue none{};
    none.kind = KIND_UNDEFINED;
    CConfigurableTimeSource* source =
        TimeSource_Create(parent, period, units, args[2], none, repeat ? -1 : 1, TimeSourceExpiry_After);
    if (source == nullptr) return;
    source->m_DestroyWhenDone = true;
    // TimeSource_Create leaves the source idle. The script gets no separate start step here, so it
    // is started before its handle is returned.
    source->Start();
    MakeHandle(result, source->m_Id);
}

// The lookup goes by id alone, so a source made by time_source_create can be cancelled here as
// well, together with everything below it. During a walk the source is only marked and is unlinked
// later.
void F_CallCancel(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    CTimeSource* source = FindOrSay(args[0]);
    if (source != nullptr) TimeSource_Destroy(source);
}

} // namespace

// The two built-ins with optional arguments are registered with -1 and check their own argument
// counts; the others give their fixed count.
void TimeSourceFunctions_Register()
{
    Function_Add("time_source_create", F_TimeSourceCreate, -1, true);
    Function_Add("time_source_start", F_TimeSourceStart, 1, true);
    Function_Add("call_later", F_CallLater, -1, true);
    Function_Add("call_cancel", F_CallCancel, 1, true);
}
