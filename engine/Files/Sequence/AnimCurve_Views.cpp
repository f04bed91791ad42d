// The script views of curves, channels and points: their native classes and
// the properties scripts read and write on the live objects.

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/Sequence_Views.h"

namespace {

// Lets scripts read and write curves, channels and points through tables that pair a property name
// with a getter and a setter. The Init functions at the end attach a table to an object, and the
// object constructors call them. An accessor first resolves self to its native type and does
// nothing when that fails, then checks the index and converts the value. Setters also maintain the
// change stamps, and those that alter a channel's shape empty its cache or leave the rebuild to a
// newer point stamp. The order of those steps decides whether Evaluate notices the change.
ZQObjectBase* CurvePrototype = nullptr;
ZQObjectBase* ChannelPrototype = nullptr;
ZQObjectBase* PointPrototype = nullptr;

// Scalar properties call this with the index the script used; anything but SequenceView_NoIndex
// means that it wrote something like name[0].
void NotAnArray(int32_t index)
{
    if (index != SequenceView_NoIndex) ReportRuntimeError("trying to index a property which is not an array");
}

void ReadName(RValue& result, const char* name)
{
    // An object without a name reads as empty text, so scripts get a string either way.
    RValue_AssignString(&result, name != nullptr ? name : "");
}

// A whole list as a new array of references, or one entry of it.
template <class T>
void ReadList(RValue& result, T* const* items, int32_t count, int32_t index)
{
    if (index == SequenceView_NoIndex) {
        // The cast treats an array of T pointers as base pointers, which holds only while
        // ZQObjectBase sits at the very start of T. The array is new but its entries are the live
        // objects: changing the array leaves the curve's list alone, while changing an entry's
        // property reaches the curve.
        CreateArrayOfObjects(&result, count, reinterpret_cast<ZQObjectBase* const*>(items));
        return;
    }
    // Reading is stricter than storing: with 3 entries, index 3 is an error here, while
    // CheckStoreIndex accepts it as an append.
    if (index < 0 || index >= count) ReportRuntimeError("Trying to access entry %d in an array with %d elements", index, count);
    result.InitObject(items[index]);
}

// The objects of an array value when every element is of the wanted kind;
// false (the entry message raised) when one is not. A value that is no
// array gives false without a message.
template <class T>
bool ObjectsOf(const RValue* value, T* (*from)(ZQObjectBase*), const char* entryMessage, std::vector<T*>* out)
{
    // An empty array passes and gives an empty list, so assigning one removes all entries.
    if (value->Kind() != KIND_ARRAY || value->pArray == nullptr) return false;
    const RValueArray* array = value->pArray;
    for (int32_t i = 0; i < array->length; ++i) {
        const RValue& element = array->elements[i];
        // The kind is tested first because pObj is meaningful only for a struct value; any other
        // kind counts as a wrong entry.
        T* object = element.Kind() == KIND_STRUCT ? from(element.pObj) : nullptr;
        if (object == nullptr) ReportRuntimeError(entryMessage, i);
        out->push_back(object);
    }
    return true;
}

template <class T>
T* ObjectOf(const RValue* value, T* (*from)(ZQObjectBase*), const char* message)
{
    T* object = value->Kind() == KIND_STRUCT ? from(value->pObj) : nullptr;
    if (object == nullptr) ReportRuntimeErrorText(message);
    return object;
}

void CheckStoreIndex(int32_t index, int32_t count, const char* property)
{
    // With 3 entries, 0 to 2 overwrite, 3 appends, and -1 or 4 is refused, so a list cannot get a
    // gap.
    if (index < 0 || index > count) {
        ReportRuntimeError("Array index %d passed to %s property is invalid\nYou can only overwrite an existing entry "
                           "or add a new one just following the existing entries",
                           index, property);
    }
}

// ---- curve ---------------------------------------------------------------------------------

void CurveNameGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CAnimCurve* curve = AnimCurve_From(SequenceView_Self(self));
    if (curve == nullptr) return;
    NotAnArray(SequenceView_GetIndex(argc, args));
    ReadName(r, curve->name);
}

void CurveNameSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CAnimCurve* curve = AnimCurve_From(SequenceView_Self(self));
    if (curve == nullptr || argc < 1) return;
    NotAnArray(SequenceView_SetIndex(argc, args));
    // The converted text is a temporary that dies at the end of this statement, so SetName must
    // not hold on to the pointer.
    curve->SetName(RValue_TextOf(&args[0]).c_str());
    curve->MarkChanged();
}

void CurveChannelsGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CAnimCurve* curve = AnimCurve_From(SequenceView_Self(self));
    if (curve != nullptr) ReadList(r, curve->channels, curve->channelCount, SequenceView_GetIndex(argc, args));
}

void CurveChannelsSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CAnimCurve* curve = AnimCurve_From(SequenceView_Self(self));
    if (curve == nullptr || argc < 1) return;
    const int32_t index = SequenceView_SetIndex(argc, args);
    if (index == SequenceView_NoIndex) {
        // Gathered apart from the curve, so its current list is replaced only after the whole
        // array has been checked.
        std::vector<CAnimCurveChannel*> channels;
        if (!ObjectsOf(&args[0], AnimCurveChannel_From,
                       "Entry %d in array passed to channels property is not an animation curve channel", &channels))
            return;
        curve->SetChannels(channels.data(), static_cast<int32_t>(channels.size()));
    } else {
        // The value is checked before the index, so when both are wrong the script hears about the
        // value first.
        CAnimCurveChannel* channel = ObjectOf(&args[0], AnimCurveChannel_From,
                                              "Parameter passed to channels property is not an animation curve channel");
        CheckStoreIndex(index, curve->channelCount, "channels");
        curve->SetChannel(index, channel);
    }
    curve->RefreshChangeStamp();
    curve->MarkChanged();
}

const NativeClassMember CurveMembers[] = {
    {"name", CurveNameGet, CurveNameSet},
    {"channels", CurveChannelsGet, CurveChannelsSet},
};

// ---- channel -------------------------------------------------------------------------------

void ChannelNameGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CAnimCurveChannel* channel = AnimCurveChannel_From(SequenceView_Self(self));
    if (channel == nullptr) return;
    NotAnArray(SequenceView_GetIndex(argc, args));
    ReadName(r, channel->name);
}

void ChannelNameSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CAnimCurveChannel* channel = AnimCurveChannel_From(SequenceView_Self(self));
    if (channel == nullptr || argc < 1) return;
    NotAnArray(SequenceView_SetIndex(argc, args));
    channel->SetName(RValue_TextOf(&args[0]).c_str());
    // Refresh has to come before MarkChanged. A cache is stale when a point is newer than the
    // channel: with a point at stamp 12 and the channel at 10 it gets rebuilt here. Marking the
    // channel first would lift it past 12, and the outdated samples would pass as current.
    channel->Refresh();
    channel->MarkChanged();
}

// type and iterations: a change empties the cache and renews the stamp.
template <int32_t CAnimCurveChannel::*Field>
void ChannelIntGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CAnimCurveChannel* channel = AnimCurveChannel_From(SequenceView_Self(self));
    if (channel == nullptr) return;
    NotAnArray(SequenceView_GetIndex(argc, args));
    r.InitReal(channel->*Field);
}

// The field is a template argument, so each instantiation is a plain function that fits the member
// table and one body serves both properties.
template <int32_t CAnimCurveChannel::*Field>
void ChannelIntSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CAnimCurveChannel* channel = AnimCurveChannel_From(SequenceView_Self(self));
    if (channel == nullptr || argc < 1) return;
    NotAnArray(SequenceView_SetIndex(argc, args));
    channel->*Field = RValue_ToInt32(&args[0]);
    // The new stamp alone would make the old samples look current, since staleness compares points
    // with the channel. An empty cache is stale whatever the stamps say, so the next Evaluate
    // rebuilds it with the new setting.
    channel->ClearCache();
    channel->MarkChanged();
}

void ChannelPointsGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CAnimCurveChannel* channel = AnimCurveChannel_From(SequenceView_Self(self));
    if (channel != nullptr) ReadList(r, channel->points, channel->pointCount, SequenceView_GetIndex(argc, args));
}

void ChannelPointsSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CAnimCurveChannel* channel = AnimCurveChannel_From(SequenceView_Self(self));
    if (channel == nullptr || argc < 1) return;
    const int32_t index = SequenceView_SetIndex(argc, args);
    if (index == SequenceView_NoIndex) {
        std::vector<CCurvePoint*> points;
        if (!ObjectsOf(&args[0], CurvePoint_From, "Entry %d in array passed to points property is not a point", &points))
            return;
        channel->SetPoints(points.data(), static_cast<int32_t>(points.size()));
        // Needed for the same reason as in ChannelIntSet: the new points may carry old stamps, and
        // only the emptied cache forces a rebuild.
        channel->ClearCache();
        channel->MarkChanged();
        return;
    }
    // One entry: no stamp changes; the cache goes stale only when the
    // point's own stamp is newer than the channel's.
    CCurvePoint* point = ObjectOf(&args[0], CurvePoint_From, "Parameter passed to points property is not a point");
    CheckStoreIndex(index, channel->pointCount, "points");
    // An index equal to pointCount appends; the check above has ruled out anything beyond it.
    channel->SetPoint(index, point);
}

const NativeClassMember ChannelMembers[] = {
    {"name", ChannelNameGet, ChannelNameSet},
    {"type", ChannelIntGet<&CAnimCurveChannel::type>, ChannelIntSet<&CAnimCurveChannel::type>},
    {"iterations", ChannelIntGet<&CAnimCurveChannel::iterations>, ChannelIntSet<&CAnimCurveChannel::iterations>},
    {"points", ChannelPointsGet, ChannelPointsSet},
};

// ---- point ---------------------------------------------------------------------------------

template <float CCurvePoint::*Field>
void PointGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CCurvePoint* point = CurvePoint_From(SequenceView_Self(self));
    if (point == nullptr) return;
    NotAnArray(SequenceView_GetIndex(argc, args));
    r.InitReal(point->*Field);
}

template <float CCurvePoint::*Field>
void PointSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CCurvePoint* point = CurvePoint_From(SequenceView_Self(self));
    if (point == nullptr || argc < 1) return;
    NotAnArray(SequenceView_SetIndex(argc, args));
    // Stored in single precision, so a script that writes 0.1 reads back about 0.1000000015.
    point->*Field = static_cast<float>(RValue_ToReal(&args[0]));
    // Only the point is marked, as it holds no link to its channels. A channel using it finds the
    // newer stamp the next time it checks its cache, and rebuilds then.
    point->MarkChanged();
}

// The Bezier offsets inX, inY, outX and outY have no row, so this view neither reads nor writes
// them.
const NativeClassMember PointMembers[] = {
    {"posx", PointGet<&CCurvePoint::posx>, PointSet<&CCurvePoint::posx>},
    {"value", PointGet<&CCurvePoint::value>, PointSet<&CCurvePoint::value>},
};

// Takes the length from the array's type, so a row added to a table is counted without further
// edits, and passing a pointer does not compile.
template <size_t N>
constexpr int32_t CountOf(const NativeClassMember (&)[N])
{
    return static_cast<int32_t>(N);
}

} // namespace

void AnimCurve_InitStructView(CAnimCurve* curve)
{
    // Nothing else in this file assigns the prototype pointer; its address is passed so that the
    // setup call can fill it. Curves pass the same one, while channels and points have their own.
    ZQObjectBase::SetupNativeClass(curve, &CurvePrototype, "AnimationCurve", "AnimationCurvePrototype", CurveMembers,
                                   CountOf(CurveMembers));
}

void AnimCurveChannel_InitStructView(CAnimCurveChannel* channel)
{
    ZQObjectBase::SetupNativeClass(channel, &ChannelPrototype, "AnimationCurveChannel",
                                   "AnimationCurveChannelPrototype", ChannelMembers, CountOf(ChannelMembers));
}

void CurvePoint_InitStructView(CCurvePoint* point)
{
    ZQObjectBase::SetupNativeClass(point, &PointPrototype, "CurvePoint", "CurvePointPrototype", PointMembers,
                                   CountOf(PointMembers));
}
