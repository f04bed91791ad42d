// The sequence and animation-curve built-ins of the resource group: curve
// assets and curves made by scripts, channel look-ups and evaluation, and the
// destruction and object override of sequences.

#include "engine/Files/Sequence/Sequence_Functions.h"

#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Queries.h"

namespace {

// The reference type that CurveFromValue hands to Arg_GetRefIndex when a curve is named by a
// number or reference rather than by a struct.
constexpr int32_t RefType_AnimCurve = 0x100000A;

// These are the kinds CurveFromValue sends on to the table look-up. A bool counts as a number
// here, while a string, an array or undefined is turned into a null curve before any index is
// read.
bool IsNumeric(const RValue& v)
{
    const uint32_t kind = v.Kind();
    return kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_BOOL || kind == KIND_REF;
}

// A curve named by a value: a curve struct (in the table or made by a
// script), or a curve reference or index of the table; null for none.
CAnimCurve* CurveFromValue(RValue* args, int i)
{
    const RValue& v = args[i];
    // A struct is settled here and never reaches the table look-up, so a curve made by a script is
    // found through its object alone.
    if (v.Kind() == KIND_STRUCT) return AnimCurve_From(v.pObj);
    if (!IsNumeric(v)) return nullptr;
    return CAnimCurveManager::Get(Arg_GetRefIndex(args, i, RefType_AnimCurve, 0, nullptr, true, true));
}

// Both callers pass -1 as the number, so in a script a failed creation or an unknown channel name
// reads as -1 instead of a struct.
void SetObjectOr(RValue& result, ZQObjectBase* object, double otherwise)
{
    if (object != nullptr) {
        result.InitObject(object);
    } else {
        result.InitReal(otherwise);
    }
}

void F_AnimcurveGet(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The result is set before the checks, so every early return below leaves -1 behind. The other
    // built-ins here that check their arguments follow the same pattern.
    result.InitReal(-1.0);
    if (argc != 1) {
        ReportRuntimeError("animcurve_get() - requires a curve ID");
        return;
    }
    CAnimCurve* curve = CurveFromValue(args, 0);
    if (curve == nullptr) {
        ReportRuntimeError("animcurve_get() - specified curve not valid");
        return;
    }
    result.InitObject(curve);
}

void F_AnimcurveExists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(0.0);
    if (argc != 1) {
        ReportRuntimeError("animcurve_exists() - requires an animcurve ID or struct");
        return;
    }
    // A value that names no curve is an ordinary answer of 0 here. Only a wrong argument count is
    // reported, unlike in animcurve_get, which also reports the missing curve.
    result.InitReal(CurveFromValue(args, 0) != nullptr ? 1.0 : 0.0);
}

// The curve argument of the channel look-ups; null after the message.
CAnimCurve* ChannelOwner(RValue* args, const char* name)
{
    CAnimCurve* curve = CurveFromValue(args, 0);
    if (curve == nullptr) {
        // The name of the calling built-in goes into the message, and the callers return on null
        // without reporting again.
        ReportRuntimeError("%s() - invalid object specified as curve object (either null or wrong type)", name);
    }
    return curve;
}

// Linear, case-sensitive search. Empty slots and channels without a name are passed over, and with
// duplicate names the lowest index wins: for channels "x", "y", "x" the name "x" gives 0. No match
// gives -1.
int32_t ChannelIndexByName(const CAnimCurve* curve, const char* name)
{
    for (int32_t i = 0; i < curve->channelCount; ++i) {
        const CAnimCurveChannel* channel = curve->channels[i];
        if (channel != nullptr && channel->name != nullptr && std::strcmp(channel->name, name) == 0) return i;
    }
    return -1;
}

void F_AnimcurveGetChannel(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (argc != 2) {
        ReportRuntimeError("animcurve_get_channel() - wrong number of arguments");
        return;
    }
    CAnimCurve* curve = ChannelOwner(args, "animcurve_get_channel");
    if (curve == nullptr) return;
    if (args[1].Kind() == KIND_STRING) {
        const int32_t index = ChannelIndexByName(curve, Arg_GetString(args, 1));
        // An unknown name gives -1 without a message, whereas a bad index further down is
        // reported. The index test must stay in front of the array access, as the search returns
        // -1 for no match.
        SetObjectOr(result, index >= 0 ? curve->channels[index] : nullptr, -1.0);
        return;
    }
    // Anything but a string is converted to an index. With three channels, 0 to 2 pass, and both
    // -1 and 3 are reported as out of range.
    const int32_t index = RValue_ToInt32(&args[1]);
    if (index < 0 || index >= curve->channelCount) {
        ReportRuntimeError("animcurve_get_channel() - specified channel index out of range");
        return;
    }
    // An index in range can still meet an empty slot, which the search by name skips as well.
    if (curve->channels[index] == nullptr) {
        ReportRuntimeError("animcurve_get_channel() - specified channel is invalid");
        return;
    }
    result.InitObject(curve->channels[index]);
}

void F_AnimcurveGetChannelIndex(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (argc != 2) {
        ReportRuntimeError("animcurve_get_channel_index() - wrong number of arguments");
        return;
    }
    CAnimCurve* curve = ChannelOwner(args, "animcurve_get_channel_index");
    // The second argument is read as a string, with no index form. A result of -1 stands for an
    // unknown name, and also for an invalid curve, which ChannelOwner has then already reported.
    if (curve != nullptr) result.InitReal(ChannelIndexByName(curve, Arg_GetString(args, 1)));
}

void F_AnimcurveChannelEvaluate(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(0.0);
    if (argc != 2) {
        ReportRuntimeError("animcurve_channel_evaluate() - wrong number of arguments");
        return;
    }
    // The channel struct itself is expected, such as animcurve_get_channel returns, not a curve
    // with an index. The kind is tested first because pObj is only meaningful for a struct.
    CAnimCurveChannel* channel = args[0].Kind() == KIND_STRUCT ? AnimCurveChannel_From(args[0].pObj) : nullptr;
    if (channel == nullptr) {
        ReportRuntimeError("animcurve_channel_evaluate() - first parameter is not valid animation curve channel");
        return;
    }
    // The position is narrowed from double to float before evaluation, so very fine steps between
    // positions can be lost.
    result.InitReal(channel->Evaluate(static_cast<float>(RValue_ToReal(&args[1]))));
}

void F_AnimcurveCreate(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetObjectOr(result, CAnimCurveManager::Create(), -1.0);
}

void F_AnimcurveDestroy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (argc != 1) {
        ReportRuntimeError("animcurve_destroy() - requires an animcurve ID or struct");
        return;
    }
    CAnimCurve* curve = CurveFromValue(args, 0);
    if (curve == nullptr) {
        ReportRuntimeError("animcurve_destroy() - specified curve not valid");
        return;
    }
    // Curves that came with the game data are refused; only those made at run time go on to
    // Destroy. The result stays -1 on success too, so it can't be used to tell success from
    // failure.
    if (curve->fromData) {
        ReportRuntimeError("animcurve_destroy() - can't delete an animation curve created in the IDE");
        return;
    }
    CAnimCurveManager::Destroy(curve);
}

void F_AnimcurveChannelNew(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The new channel belongs to no curve yet; the script receives it through the result and has
    // to attach it itself.
    result.InitObject(new CAnimCurveChannel());
}

void F_AnimcurvePointNew(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitObject(new CCurvePoint());
}

void F_SequenceDestroy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (argc != 1) {
        ReportRuntimeError("sequence_destroy() - requires a sequence ID or object");
        return;
    }
    // Resolved in two steps: the argument is turned into a sequence value, then the manager looks
    // that up. Null from the look-up covers every argument that names no live sequence.
    CSequence* sequence = CSequenceManager::GetSequence(Sequence_FromValue(args, 0));
    if (sequence == nullptr) {
        ReportRuntimeError("sequence_destroy() - specified sequence not valid");
        return;
    }
    if (sequence->isAsset != 0) {
        ReportRuntimeError("sequence_destroy() - can't delete a sequence created in the IDE");
        return;
    }
    CSequenceManager::DestroySequence(sequence);
}

// An object index or instance id from a number or a reference.
int32_t IdOf(const RValue& value)
{
    // For a reference only the low 32 bits are the id: a v64 of 0x700000005 gives 5. Other kinds
    // go through the normal number conversion.
    if (value.Kind() == KIND_REF) return static_cast<int32_t>(static_cast<uint32_t>(value.v64));
    return RValue_ToInt32(&value);
}

void F_SequenceInstanceOverrideObject(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result.InitReal(-1.0);
    if (argc != 3) {
        ReportRuntimeError("sequence_instance_override_object() - wrong number of arguments");
        return;
    }
    ZQObjectBase* object = args[0].Kind() == KIND_STRUCT ? args[0].pObj : nullptr;
    // The kind has to be checked before the static_cast below, which does no check of its own and
    // would treat any other struct as a sequence instance.
    if (object == nullptr || object->m_Kind != SequenceKind_Instance) {
        ReportRuntimeError("sequence_instance_override_object() - specified sequence instance is not valid");
        return;
    }
    auto* instance = static_cast<CSequenceInstance*>(object);
    // An instance whose sequence can no longer be found is left alone, with -1 and no message.
    if (CSequenceManager::GetSequence(instance->sequence) == nullptr) return;
    instance->OverrideObject(IdOf(args[1]), IdOf(args[2]));
}

} // namespace

void SequenceFunctions_Register()
{
    // The third argument is the argument count and agrees with the argc test inside each function.
    // Those registered with 0 ignore their arguments altogether.
    Function_Add("animcurve_get", F_AnimcurveGet, 1, true);
    Function_Add("animcurve_exists", F_AnimcurveExists, 1, true);
    Function_Add("animcurve_get_channel", F_AnimcurveGetChannel, 2, true);
    Function_Add("animcurve_get_channel_index", F_AnimcurveGetChannelIndex, 2, true);
    Function_Add("animcurve_channel_evaluate", F_AnimcurveChannelEvaluate, 2, true);
    Function_Add("animcurve_create", F_AnimcurveCreate, 0, true);
    Function_Add("animcurve_destroy", F_AnimcurveDestroy, 1, true);
    Function_Add("animcurve_channel_new", F_AnimcurveChannelNew, 0, true);
    Function_Add("animcurve_point_new", F_AnimcurvePointNew, 0, true);
    Function_Add("sequence_destroy", F_SequenceDestroy, 1, true);
    Function_Add("sequence_instance_override_object", F_SequenceInstanceOverrideObject, 3, true);
}
