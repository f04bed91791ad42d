// The sequence-element built-ins: sequences placed on layers (kind 8), their
// placement, and the playback of the sequence instance each element owns
// while its room runs. Without an instance (a room that is not running, or
// before it started) every playback built-in answers its preset.

#include <cmath>

#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Builtins.h"
#include "engine/Files/Room/Layer_ElementFunctions.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Queries.h"

using namespace layer_builtins;

namespace {

using SequenceElem = CLayerSequenceElement;

// Set by layer_sequence_headpos: the new head shows on a paused or finished
// sequence at its next update.
constexpr uint64_t SequenceChanged_HeadPosition = 0x1000000000000ull;

// The kind is tested before the cast, so the id of an element of another kind answers null, just
// like an id that is not found.
SequenceElem* SequenceElement(CRoom* room, int32_t id)
{
    CLayerElement* element = room != nullptr ? Layer_FindElement(room, id, nullptr) : nullptr;
    return element != nullptr && element->m_Kind == LayerElement_Sequence ? static_cast<SequenceElem*>(element) : nullptr;
}

// The element of argument 0 in the target room.
SequenceElem* SequenceElementArgument(Args args)
{
    CRoom* room = Layer_GetTargetRoom();
    const int32_t id = Arg_GetInt32(args, 0);
    return SequenceElement(room, id);
}

// The element holds only an id, and the manager turns it into the instance at each call. Null
// passes through, so callers can chain the lookups and test once at the end.
CSequenceInstance* InstanceOf(const SequenceElem* element)
{
    return element != nullptr ? CSequenceManager::GetInstance(element->m_InstanceID) : nullptr;
}

// The instance of the element of argument 0, after the count test.
CSequenceInstance* InstanceArgument(int argc, Args args, int count, const char* name)
{
    // A wrong argument count gives null too, so callers treat it like a missing instance and their
    // preset result stands.
    if (!CountIs(argc, count, name)) return nullptr;
    return InstanceOf(SequenceElementArgument(args));
}

// ---- create, destroy, exists --------------------------------------------------------------

void F_LayerSequenceCreate(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    // The failure answer is set first, so each early return below leaves -1 as the result.
    SetReal(result, -1.0);
    if (!CountIs(argc, 4, "layer_sequence_create")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer =
        LayerOrError(room, args, 0, "layer_sequence_create() - could not find specified layer in current room");
    if (layer == nullptr) return;
    // Arguments are layer, x, y, sequence. The sequence is checked before the position is read,
    // and the element is taken from the pool only after all four have been dealt with, so no error
    // path here has a record to give back.
    const int32_t sequence = Sequence_FromValue(args, 3);
    if (sequence < 0) {
        ReportRuntimeErrorText("layer_sequence_create() - couldn't find specified sequence\n");
        return;
    }
    const auto x = static_cast<float>(Arg_GetReal(args, 1));
    const auto y = static_cast<float>(Arg_GetReal(args, 2));
    auto* element = static_cast<SequenceElem*>(LayerPool_TakeElement(LayerElement_Sequence));
    element->m_X = x;
    element->m_Y = y;
    element->m_SequenceIndex = sequence;
    SetReal(result, AddCreatedElement(room, layer, element));
}

// The result is -1 whether or not an element was destroyed. The id is kept as a number across the
// destroy event, because an element or room pointer fetched before it might no longer hold
// afterwards.
void F_LayerSequenceDestroy(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "layer_sequence_destroy")) return;
    const int32_t id = Arg_GetInt32(args, 0);
    CRoom* room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    // The event needs an instance; an element that has none is removed without it.
    if (CSequenceInstance* instance = InstanceOf(SequenceElement(room, id))) {
        CSequenceManager::CallEventMethod(instance, SequenceEvent_Destroy, 0);
    }
    // The destroy method may have removed the element, its layer or the
    // room's current standing: everything is looked up again after it.
    room = Layer_GetTargetRoom();
    if (room == nullptr) return;
    // In the running room the element is only queued for deletion, while in another room it is
    // removed at once.
    if (room == CurrentRoom) {
        Layer_QueueElementDelete(SequenceElement(room, id));
    } else {
        Layer_RemoveElementById(room, id, true, false, true);
    }
}

void F_LayerSequenceExists(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, 0.0);
    if (!CountIs(argc, 2, "layer_sequence_exists")) return;
    const CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    // An undefined element id answers 0 before any conversion to a number is tried.
    if (layer == nullptr || args[1].Kind() == KIND_UNDEFINED) return;
    SetReal(result, LayerHoldsElementOfKind(layer, Arg_GetInt32(args, 1), LayerElement_Sequence) ? 1.0 : 0.0);
}

// ---- placement ---------------------------------------------------------------------------

// The placement setters warn about a missing element and then read nothing more.
void PlacementSetter(RValue& result, int argc, Args args, const char* name, void (*store)(SequenceElem*, Args), uint64_t bit)
{
    // The setters answer -1 on success as well, so a script cannot tell from the result whether
    // the value was stored.
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, name)) return;
    SequenceElem* element = SequenceElementArgument(args);
    if (element == nullptr) {
        ReportWarning("%s() - invalid sequence element specified", name);
        return;
    }
    store(element, args);
    // The bit is added to those already set, so several setters called in a row all stay recorded.
    element->m_Changed |= bit;
}

// The store expression is written in terms of e, the element, and a, the arguments. The lambda
// must capture nothing, since PlacementSetter takes a plain function pointer.
#define PLACEMENT(function, name, bit, store)                                              \
    void function(RValue& result, CInstance*, CInstance*, int argc, Args args)             \
    {                                                                                      \
        PlacementSetter(result, argc, args, name, [](SequenceElem* e, Args a) { store; }, bit);       \
    }

// Setters that belong together share a bit: x with y, the two scales, and alpha with blend. A set
// bit therefore tells which group changed, not which value. The blend is stored as a whole number,
// the others as floats.
PLACEMENT(F_X, "layer_sequence_x", SequenceChanged_Position, e->m_X = Arg_GetFloat(a, 1))
PLACEMENT(F_Y, "layer_sequence_y", SequenceChanged_Position, e->m_Y = Arg_GetFloat(a, 1))
PLACEMENT(F_XScale, "layer_sequence_xscale", SequenceChanged_Scale, e->m_XScale = Arg_GetFloat(a, 1))
PLACEMENT(F_YScale, "layer_sequence_yscale", SequenceChanged_Scale, e->m_YScale = Arg_GetFloat(a, 1))
PLACEMENT(F_Angle, "layer_sequence_angle", SequenceChanged_Angle, e->m_Angle = Arg_GetFloat(a, 1))
PLACEMENT(F_Alpha, "layer_sequence_alpha", SequenceChanged_Colour, e->m_Alpha = Arg_GetFloat(a, 1))
PLACEMENT(F_Blend, "layer_sequence_blend", SequenceChanged_Colour, e->m_Blend = Arg_GetInt32(a, 1))

#undef PLACEMENT

template <float SequenceElem::*Field>
void PlacementGetter(RValue& result, int argc, Args args, const char* name)
{
    // The field is a template argument, so one body serves the five getters. The value comes from
    // the element and not from its sequence instance, so these answer even when no instance
    // exists.
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, name)) return;
    if (const SequenceElem* element = SequenceElementArgument(args)) SetReal(result, element->*Field);
}

void F_GetX(RValue& r, CInstance*, CInstance*, int n, Args a) { PlacementGetter<&SequenceElem::m_X>(r, n, a, "layer_sequence_get_x"); }
void F_GetY(RValue& r, CInstance*, CInstance*, int n, Args a) { PlacementGetter<&SequenceElem::m_Y>(r, n, a, "layer_sequence_get_y"); }
void F_GetAngle(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    PlacementGetter<&SequenceElem::m_Angle>(r, n, a, "layer_sequence_get_angle");
}
void F_GetXScale(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    PlacementGetter<&SequenceElem::m_XScale>(r, n, a, "layer_sequence_get_xscale");
}
void F_GetYScale(RValue& r, CInstance*, CInstance*, int n, Args a)
{
    PlacementGetter<&SequenceElem::m_YScale>(r, n, a, "layer_sequence_get_yscale");
}

// ---- playback ----------------------------------------------------------------------------

void F_HeadPos(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    // Moves the play head of the live instance only; the element's m_HeadPosition, from which
    // CreateSequenceRuntime starts a new instance, is left alone.
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "layer_sequence_headpos")) return;
    SequenceElem* element = SequenceElementArgument(args);
    CSequenceInstance* instance = InstanceOf(element);
    if (instance == nullptr) return;
    float d = Arg_GetFloat(args, 1);
    // The negated tests also catch NaN, which fails any comparison and so becomes 0 here. With a
    // length of 60, -5 becomes 0 and 75 becomes 60. Without a loaded sequence only the lower limit
    // applies.
    if (!(d > 0.0f)) d = 0.0f;
    if (const CSequence* sequence = CSequenceManager::GetSequence(instance->sequence)) {
        const float length = Sequence_Length(sequence);
        if (!(d < length)) d = length;
    }
    // Both values must match for the call to be a no-op; if prevHead differs, the head is still
    // written and the change bit set.
    if (d == instance->headPosition && d == instance->prevHead) return;
    instance->headPosition = d;
    instance->prevHead = d;
    // The element cannot be null here, because InstanceOf gives an instance only for an element
    // that was found.
    element->m_Changed |= SequenceChanged_HeadPosition;
}

void F_HeadDir(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    CSequenceInstance* instance = InstanceArgument(argc, args, 2, "layer_sequence_headdir");
    if (instance == nullptr) return;
    const float direction = Arg_GetFloat(args, 1);
    // Only the sign counts: 0.25 gives 1 and -3 gives -1. Zero and NaN pass neither test and leave
    // the direction as it was.
    if (direction > 0.0f) instance->headDirection = 1.0f;
    if (direction < 0.0f) instance->headDirection = -1.0f;
}

void F_Pause(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_pause")) {
        CSequenceManager::Pause(instance);
    }
}

void F_Play(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_play");
    if (instance == nullptr) return;
    // Resuming comes first and is all that an unfinished sequence needs; its head stays where it
    // is.
    CSequenceManager::Resume(instance);
    if (!instance->finished) return;
    // A finished sequence starts again from the end it plays away from.
    const CSequence* sequence = CSequenceManager::GetSequence(instance->sequence);
    // Forward play restarts at 0. Backward play restarts one below the length, so a length of 60
    // puts the head at 59. With backward play and no loaded sequence the head stays put, but the
    // finished mark is still cleared.
    if (instance->headDirection >= 0.0f) {
        instance->headPosition = instance->prevHead = 0.0f;
    } else if (sequence != nullptr) {
        instance->headPosition = instance->prevHead = Sequence_Length(sequence) - 1.0f;
    }
    instance->finished = false;
}

void F_SpeedScale(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (CSequenceInstance* instance = InstanceArgument(argc, args, 2, "layer_sequence_speedscale")) {
        // Stored as given, without limits, and on the instance alone: the element's m_Speed is
        // unchanged, so an instance made later starts from that again.
        instance->speedScale = Arg_GetFloat(args, 1);
    }
}

// The preset is what a script gets for a wrong argument count, a missing element or an element
// without an instance; only a found instance replaces it.
void InstanceGetter(RValue& result, int argc, Args args, const char* name, double preset,
                    double (*read)(const CSequenceInstance*))
{
    SetReal(result, preset);
    if (const CSequenceInstance* instance = InstanceArgument(argc, args, 1, name)) SetReal(result, read(instance));
}

// The read expression is written in terms of i, the instance. As with the setters, the lambda must
// stay free of captures to convert to a function pointer.
#define INSTANCE_GETTER(function, name, preset, read)                                                  \
    void function(RValue& result, CInstance*, CInstance*, int argc, Args args)                         \
    {                                                                                                  \
        InstanceGetter(result, argc, args, name, preset,                                               \
                       [](const CSequenceInstance* i) -> double { return read; });                     \
    }

// The direction's preset is 1, because -1 is a real answer there and would mean backward play. For
// the paused and finished tests, -1 stands apart from the real answers 0 and 1.
INSTANCE_GETTER(F_GetHeadPos, "layer_sequence_get_headpos", -1.0, i->headPosition)
INSTANCE_GETTER(F_GetHeadDir, "layer_sequence_get_headdir", 1.0, i->headDirection)
INSTANCE_GETTER(F_GetSpeedScale, "layer_sequence_get_speedscale", -1.0, i->speedScale)
INSTANCE_GETTER(F_IsPaused, "layer_sequence_is_paused", -1.0, i->paused ? 1.0 : 0.0)
INSTANCE_GETTER(F_IsFinished, "layer_sequence_is_finished", -1.0, i->finished ? 1.0 : 0.0)

#undef INSTANCE_GETTER

void F_GetLength(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    const CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_get_length");
    if (instance == nullptr) return;
    // The length comes from the sequence the instance names, not from the element's
    // m_SequenceIndex. An instance whose sequence is not loaded leaves the answer at -1.
    if (const CSequence* sequence = CSequenceManager::GetSequence(instance->sequence)) {
        SetReal(result, Sequence_Length(sequence));
    }
}

// Both answer the live objects, not copies: a script that writes
// headPosition through the returned instance moves the element's play head.
void F_GetInstance(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_get_instance")) {
        result.InitObject(instance);
    }
}

// The answer is an object only when both the instance and its sequence are found; otherwise it is
// the number -1, so a script has to tell the two apart.
void F_GetSequence(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    const CSequenceInstance* instance = InstanceArgument(argc, args, 1, "layer_sequence_get_sequence");
    if (instance == nullptr) return;
    if (CSequence* sequence = CSequenceManager::GetSequence(instance->sequence)) {
        result.InitObject(sequence);
    }
}

// Each row pairs a script name with its routine, and a new built-in needs a row here to be found.
// The routines also carry their names as separate strings for argument checks and messages, so a
// rename has to change both places.
constexpr NamedRoutine kSequenceRoutines[] = {
    {"layer_sequence_create", F_LayerSequenceCreate},
    {"layer_sequence_destroy", F_LayerSequenceDestroy},
    {"layer_sequence_exists", F_LayerSequenceExists},
    {"layer_sequence_x", F_X},
    {"layer_sequence_y", F_Y},
    {"layer_sequence_angle", F_Angle},
    {"layer_sequence_xscale", F_XScale},
    {"layer_sequence_yscale", F_YScale},
    {"layer_sequence_alpha", F_Alpha},
    {"layer_sequence_blend", F_Blend},
    {"layer_sequence_headpos", F_HeadPos},
    {"layer_sequence_headdir", F_HeadDir},
    {"layer_sequence_pause", F_Pause},
    {"layer_sequence_play", F_Play},
    {"layer_sequence_speedscale", F_SpeedScale},
    {"layer_sequence_get_x", F_GetX},
    {"layer_sequence_get_y", F_GetY},
    {"layer_sequence_get_angle", F_GetAngle},
    {"layer_sequence_get_xscale", F_GetXScale},
    {"layer_sequence_get_yscale", F_GetYScale},
    {"layer_sequence_get_headpos", F_GetHeadPos},
    {"layer_sequence_get_headdir", F_GetHeadDir},
    {"layer_sequence_get_sequence", F_GetSequence},
    {"layer_sequence_get_instance", F_GetInstance},
    {"layer_sequence_is_paused", F_IsPaused},
    {"layer_sequence_is_finished", F_IsFinished},
    {"layer_sequence_get_speedscale", F_GetSpeedScale},
    {"layer_sequence_get_length", F_GetLength},
};

} // namespace

// The routines and their table are local to this file, so this lookup is how other code reaches
// them.
TRoutine LayerSequence_BuiltinRoutine(const char* name)
{
    return FindRoutine(kSequenceRoutines, name);
}
