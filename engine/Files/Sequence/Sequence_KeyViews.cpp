// The script views of keyframes and of the keys of every track type: their
// member tables, and the accessors that read and write the live objects.
//
// Every write that changes what a keyframe or key holds renews its change
// stamp, so parameter tracks sample the new values. A keyframe takes only
// keys of its own key class: a key of another class would be read as the
// wrong one.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/SequenceManager.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sequence/Sequence_Views.h"

namespace {

// Yields null when the accessor's object is missing or is not a keyframe, and the accessors below
// then return without touching anything. The kind is tested before the cast because static_cast
// itself checks nothing.
CKeyframeBase* KeyframeOf(CInstance* self)
{
    ZQObjectBase* object = SequenceView_Self(self);
    return object != nullptr && object->m_Kind == SequenceKind_Keyframe ? static_cast<CKeyframeBase*>(object)
                                                                       : nullptr;
}

// The key of the accessor's object when it is of class K.
template <class K>
K* KeyOf(CInstance* self)
{
    ZQObjectBase* object = SequenceView_Self(self);
    // The kind test makes the downcast to CTrackKeyBase valid; dynamic_cast then narrows to K and
    // gives null for a key of an unrelated class, so an accessor made for one key class does
    // nothing on another.
    if (object == nullptr || object->m_Kind != SequenceKind_Key) return nullptr;
    return dynamic_cast<K*>(static_cast<CTrackKeyBase*>(object));
}

// ---- keyframe members ---------------------------------------------------------------------

template <float CKeyframeBase::*Field>
void FrameFloatGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CKeyframeBase* k = KeyframeOf(self);
    if (k == nullptr) return;
    // A plain member holds one value, so an index given by the script is handed on for rejection
    // before the value is read. Getters take it from SequenceView_GetIndex and setters from
    // SequenceView_SetIndex, as a setter's args[0] is the new value.
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(k->*Field);
}

// The field is a template argument, so each one gets its own function that fits a row of the
// member table. Without a keyframe or a value, the field and the stamp stay as they were.
template <float CKeyframeBase::*Field>
void FrameFloatSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CKeyframeBase* k = KeyframeOf(self);
    if (k == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    k->*Field = static_cast<float>(SequenceView_Real(&args[0]));
    k->MarkChanged();
}

template <bool CKeyframeBase::*Field>
void FrameBoolGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CKeyframeBase* k = KeyframeOf(self);
    if (k == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(k->*Field ? 1.0 : 0.0);
}

template <bool CKeyframeBase::*Field>
void FrameBoolSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CKeyframeBase* k = KeyframeOf(self);
    if (k == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    k->*Field = RValue_ToBool(&args[0]);
    k->MarkChanged();
}

// With an index it returns the one key under that number, without one an array of all keys. The
// index is a channel number, not a position: with keys on channels 0 and 5, index 5 finds the
// second key and index 1 finds none.
void ChannelsGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CKeyframeBase* k = KeyframeOf(self);
    if (k == nullptr) return;
    const int32_t index = SequenceView_GetIndex(argc, args);
    if (index != SequenceView_NoIndex) {
        CTrackKeyBase* key = k->KeyOf(index);
        if (key == nullptr) ReportRuntimeError("Channel with index %d not found in keyframe", index);
        r.InitObject(key);
        return;
    }
    std::vector<CTrackKeyBase*> keys;
    ChannelMap_ForEach(k->channels, [&](int32_t, CTrackKeyBase* key) {
        if (key != nullptr) keys.push_back(key);
    });
    // The array is put in channel order so that scripts do not depend on how the map walks its
    // cells. The sort is stable, so keys with equal channel numbers stay in walking order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CTrackKeyBase* a, const CTrackKeyBase* b) { return a->channel < b->channel; });
    // The cast reads an array of CTrackKeyBase pointers as ZQObjectBase pointers without adjusting
    // them, so it relies on the base object lying at the start of every key. Another base class
    // placed in front of it would break this line.
    CreateArrayOfObjects(&r, static_cast<int32_t>(keys.size()), reinterpret_cast<ZQObjectBase* const*>(keys.data()));
}

// A key the keyframe can hold, or null.
CTrackKeyBase* KeyFor(const CKeyframeBase* keyframe, const RValue* value)
{
    auto* key = static_cast<CTrackKeyBase*>(SequenceView_StructOfKind(value, SequenceKind_Key));
    return key != nullptr && keyframe->AcceptsKey(key) ? key : nullptr;
}

// With an index, one key is placed under that channel number; without one, the whole map is
// replaced by the keys of an array. Either way the map's entries change only after the keys have
// passed KeyFor.
void ChannelsSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CKeyframeBase* k = KeyframeOf(self);
    if (k == nullptr || argc < 1) return;
    // TakeChannels can leave a keyframe with a null map, so one is made before either form inserts
    // into it.
    if (k->channels == nullptr) k->channels = new ChannelMap();
    const int32_t index = SequenceView_SetIndex(argc, args);
    if (index != SequenceView_NoIndex) {
        CTrackKeyBase* key = KeyFor(k, &args[0]);
        if (key == nullptr) {
            ReportRuntimeError("Parameter passed to channels property is not a keyframe channel");
            return;
        }
        // The key's own number is overwritten to match its slot, so a key made for channel 0 and
        // written to index 3 becomes channel 3. Lookup by the map's number and sorting by the
        // key's number then agree.
        key->channel = index;
        k->channels->Insert(index, key);
        GC_WriteBarrier(k, key);
        k->MarkChanged();
        return;
    }
    const RValue* elements = nullptr;
    int32_t count = 0;
    if (!SequenceView_ArrayElements(&args[0], "Invalid array passed to channels property", &elements, &count)) return;
    // Every element is resolved and checked before Clear runs, so one bad entry leaves the
    // existing channels whole. Clearing first would lose them on a failed write.
    std::vector<CTrackKeyBase*> keys(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        keys[static_cast<size_t>(i)] = KeyFor(k, &elements[i]);
        if (keys[static_cast<size_t>(i)] == nullptr) {
            ReportRuntimeError("Entry %d in array passed to channels property is not an keyframe channel", i);
            return;
        }
    }
    k->channels->Clear();
    for (CTrackKeyBase* key : keys) {
        // Here the key's stored channel decides its place, not its position in the array: a key
        // with channel 4 at element 0 goes in under 4.
        k->channels->Insert(key->channel, key);
        GC_WriteBarrier(k, key);
    }
    k->MarkChanged();
}

const NativeClassMember KeyframeMembers[] = {
    {"frame", FrameFloatGet<&CKeyframeBase::frame>, FrameFloatSet<&CKeyframeBase::frame>},
    {"length", FrameFloatGet<&CKeyframeBase::length>, FrameFloatSet<&CKeyframeBase::length>},
    {"stretch", FrameBoolGet<&CKeyframeBase::stretch>, FrameBoolSet<&CKeyframeBase::stretch>},
    {"disabled", FrameBoolGet<&CKeyframeBase::disabled>, FrameBoolSet<&CKeyframeBase::disabled>},
    {"channels", ChannelsGet, ChannelsSet},
};

// ---- plain key members -----------------------------------------------------------------------

void ChannelGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CTrackKeyBase* key = KeyOf<CTrackKeyBase>(self);
    if (key == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(key->channel);
}

void ChannelSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CTrackKeyBase* key = KeyOf<CTrackKeyBase>(self);
    if (key == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    key->channel = RValue_ToInt32(&args[0]);
    key->MarkChanged();
}

// An integer field of a key class, stored unchecked.
template <class K, int32_t K::*Field>
void IntGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    K* key = KeyOf<K>(self);
    if (key == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(key->*Field);
}

template <class K, int32_t K::*Field>
void IntSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    K* key = KeyOf<K>(self);
    if (key == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    key->*Field = RValue_ToInt32(&args[0]);
    key->MarkChanged();
}

template <class K, uint8_t K::*Field>
void ByteBoolGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    K* key = KeyOf<K>(self);
    if (key == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(key->*Field != 0 ? 1.0 : 0.0);
}

template <class K, uint8_t K::*Field>
void ByteBoolSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    K* key = KeyOf<K>(self);
    if (key == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    // Stored as exactly 1 or 0, whatever true value the script passed, while the getter accepts
    // any other non-zero byte as true too.
    key->*Field = RValue_ToBool(&args[0]) ? 1 : 0;
    key->MarkChanged();
}

// The value of a real or audio-effect key; a written value replaces the curve.
template <class K>
void ValueGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    K* key = KeyOf<K>(self);
    if (key == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(key->value);
}

template <class K>
void ValueSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    K* key = KeyOf<K>(self);
    if (key == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    key->value = static_cast<float>(SequenceView_Real(&args[0]));
    // The default KeyCurveRef drops the link to the former curve, embedded or from the table.
    // CurveSet does not mirror this: it replaces the reference and leaves value as it was.
    key->curve = KeyCurveRef{};
    key->MarkChanged();
}

template <class K>
void CurveGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    K* key = KeyOf<K>(self);
    if (key == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    const KeyCurveRef& ref = key->curve;
    // A reference is either a direct pointer to an embedded curve or an index into the manager's
    // table. The pointer is used only when the flag is set and it is non-null; otherwise the index
    // is looked up afresh, so the script gets the curve the table holds now.
    CAnimCurve* curve = ref.embedded != 0 && ref.curve != nullptr ? ref.curve : CAnimCurveManager::Get(ref.curveIndex);
    SequenceView_ObjectOrMinusOne(r, curve);
}

// Takes a curve struct or a number that names a curve in the manager's table. The reference is
// built in a local first, so an invalid number leaves the key's present curve and its stamp alone.
template <class K>
void CurveSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    K* key = KeyOf<K>(self);
    if (key == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    KeyCurveRef ref;
    if (CAnimCurve* curve = AnimCurve_From(SequenceView_StructOfKind(&args[0], SequenceKind_Curve))) {
        // A curve counts as a table curve only if the table holds this very object at its index. A
        // curve with index 4 that is also entry 4 is kept as index 4 with no pointer. If entry 4
        // is another curve, curveIndex becomes -1, embedded becomes 1 and the pointer is kept.
        ref.curveIndex = CAnimCurveManager::Get(curve->index) == curve ? curve->index : -1;
        ref.embedded = ref.curveIndex == -1 ? 1 : 0;
        ref.curve = ref.curveIndex == -1 ? curve : nullptr;
    } else {
        const int32_t index = RValue_ToInt32(&args[0]);
        if (CAnimCurveManager::Get(index) == nullptr) {
            ReportRuntimeError("Invalid curve passed to curve property of keyframe channel");
            return;
        }
        ref.curveIndex = index;
    }
    key->curve = ref;
    // The collector is told of the curve the key now reaches, whether by pointer or through the
    // table.
    GC_WriteBarrier(key, ref.curve != nullptr ? ref.curve : CAnimCurveManager::Get(ref.curveIndex));
    key->MarkChanged();
}

// ---- colour keys ----------------------------------------------------------------------------

// Bit position of each element of the script form (alpha, red, green, blue).
constexpr int kColourShift[4] = {24, 0, 8, 16};

// Each byte of the packed colour is divided by 255 to give a fraction. The colour 0xFF0000FF has
// 255 at bits 24 and 0, so the array reads 1, 1, 0, 0 for alpha, red, green and blue.
void ColourGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CColorTrackKey* key = KeyOf<CColorTrackKey>(self);
    if (key == nullptr) return;
    const int32_t index = SequenceView_GetIndex(argc, args);
    const auto part = [&](int i) { return static_cast<double>((key->colour >> kColourShift[i]) & 0xFFu) / 255.0; };
    if (index == SequenceView_NoIndex) {
        const double parts[4] = {part(0), part(1), part(2), part(3)};
        CreateArrayOfReals(&r, 4, parts);
        return;
    }
    if (index < 0 || index > 3) ReportRuntimeError("trying to access index %d from an array with 4 elements", index);
    r.InitReal(part(index));
}

// Accepts three forms: one element by index, an array of four numbers, or a single packed word.
// The index form changes one byte, the other two the whole colour.
void ColourSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CColorTrackKey* key = KeyOf<CColorTrackKey>(self);
    if (key == nullptr || argc < 1) return;
    const int32_t index = SequenceView_SetIndex(argc, args);
    const RValue& value = args[0];
    if (index != SequenceView_NoIndex) {
        if (index < 0 || index > 3) {
            ReportRuntimeError("Specified array index %d out of range trying to set colour track key value", index);
            return;
        }
        // A number goes through SequenceView_Scale255, while a value of another kind is converted
        // to an integer and used as the byte itself.
        int32_t v = value.Kind() == KIND_NUMBER ? SequenceView_Scale255(value.val) : Arg_GetInt32(args, 0);
        // A result outside the byte range becomes 255 on both sides, so -1 gives 255 just as 300
        // does, not 0.
        if (v > 255 || v < 0) v = 255;
        const uint32_t shift = static_cast<uint32_t>(kColourShift[index]);
        // Only the chosen byte is cleared and refilled. Writing the byte 128 to element 2 of
        // 0xFF0000FF uses shift 8 and gives 0xFF0080FF, with alpha, red and blue unchanged.
        key->colour = (key->colour & ~(0xFFu << shift)) | (static_cast<uint32_t>(v) << shift);
        key->MarkChanged();
        return;
    }
    if (value.Kind() == KIND_ARRAY) {
        const RValueArray* array = value.pArray;
        if (array == nullptr || array->length != 4 || array->elements == nullptr) {
            ReportRuntimeError("Invalid array passed to color property");
            return;
        }
        uint32_t colour = 0;
        for (int i = 0; i < 4; ++i) {
            // The mask keeps each element inside its own eight bits; without it a value above 255
            // would spill into its neighbours. Unlike the index form this wraps, so 256 becomes 0
            // and not 255.
            const auto byte = static_cast<uint32_t>(SequenceView_Scale255(SequenceView_Real(&array->elements[i]))) & 0xFFu;
            colour |= byte << kColourShift[i];
        }
        key->colour = colour;
    } else {
        key->colour = SequenceView_Word32(&value);
    }
    key->curve = KeyCurveRef{};
    key->MarkChanged();
}

// ---- sequence keys --------------------------------------------------------------------------

void KeySequenceGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceTrackKey* key = KeyOf<CSequenceTrackKey>(self);
    if (key == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    // The key stores an index, so the sequence is looked up on each read and the script gets what
    // the manager holds under it now.
    SequenceView_ObjectOrMinusOne(r, CSequenceManager::GetSequence(key->sequence));
}

// A sequence struct is reduced to its index, while a number is checked against the manager and
// refused when no sequence has it. The key keeps a number and no pointer, so there is no reference
// to report to the collector, unlike in CurveSet.
void KeySequenceSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CSequenceTrackKey* key = KeyOf<CSequenceTrackKey>(self);
    if (key == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    int32_t index = -1;
    if (CSequence* sequence = Sequence_From(SequenceView_StructOfKind(&args[0], SequenceKind_Sequence))) {
        index = sequence->index;
    } else {
        index = RValue_ToInt32(&args[0]);
        if (CSequenceManager::GetSequence(index) == nullptr) {
            ReportRuntimeError("Invalid sequence passed to sequence property of keyframe channel");
            return;
        }
    }
    key->sequence = index;
    key->MarkChanged();
}

// ---- text keys ----------------------------------------------------------------------------------

template <class K>
void TextGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    K* key = KeyOf<K>(self);
    if (key == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    RValue_AssignString(&r, key->text != nullptr ? key->text : "");
}

template <class K>
void TextSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    K* key = KeyOf<K>(self);
    if (key == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    key->SetText(Arg_GetString(args, 0));
    key->MarkChanged();
}

// Reads as 1 or 0 only, although the member table pairs it with IntSet, which stores the full
// integer: after writing 2 the key holds 2 and the script reads 1.
void WrapModeGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CTextTrackKey* key = KeyOf<CTextTrackKey>(self);
    if (key == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitReal(key->wrapMode != 0 ? 1.0 : 0.0);
}

// Both alignments share one integer, horizontal in the low eight bits and vertical above them. An
// alignment of 0x0201 reads as 2 vertically and 1 horizontally.
template <bool Vertical>
void AlignmentGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CTextTrackKey* key = KeyOf<CTextTrackKey>(self);
    if (key == nullptr) return;
    SequenceView_RejectIndex(SequenceView_GetIndex(argc, args));
    r.InitInt32(Vertical ? key->alignment >> 8 : key->alignment & 0xFF);
}

template <bool Vertical>
void AlignmentSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CTextTrackKey* key = KeyOf<CTextTrackKey>(self);
    if (key == nullptr || argc < 1) return;
    SequenceView_RejectIndex(SequenceView_SetIndex(argc, args));
    const auto v = static_cast<uint32_t>(RValue_ToInt32(&args[0])) & 0xFFu;
    const auto word = static_cast<uint32_t>(key->alignment);
    // Each setter rebuilds the word around the half it does not own. From 0x0201, setting vertical
    // to 1 gives 0x0101 and setting horizontal to 0 gives 0x0200. Unsigned arithmetic keeps the
    // shift and masks acting on plain bits.
    key->alignment = static_cast<int32_t>(Vertical ? (word & 0xFFu) | (v << 8) : (word & ~0xFFu) | v);
    key->MarkChanged();
}

// ---- message keys -------------------------------------------------------------------------------

bool IsText(const RValue& value)
{
    // A value can be of string kind with no string behind it, and EventsSet turns such a value
    // away too.
    return value.Kind() == KIND_STRING && value.pStr != nullptr;
}

void EventsGet(RValue& r, CInstance* self, CInstance*, int argc, RValue* args)
{
    CMessageEventKey* key = KeyOf<CMessageEventKey>(self);
    if (key == nullptr) return;
    const int32_t index = SequenceView_GetIndex(argc, args);
    if (index == SequenceView_NoIndex) {
        std::vector<RealOrText> texts;
        // A null message is returned as an empty string, so the array keeps one element per
        // message and its positions match the index form.
        for (int32_t i = 0; i < key->messageCount; ++i) {
            texts.push_back({0.0, key->messages[i] != nullptr ? key->messages[i] : ""});
        }
        CreateArrayOfRealsAndStrings(&r, static_cast<int32_t>(texts.size()), texts.data());
        return;
    }
    if (index < 0 || index >= key->messageCount) {
        ReportRuntimeError("Trying to access entry %d in an array with %d elements", index, key->messageCount);
    }
    RValue_AssignString(&r, key->messages[index] != nullptr ? key->messages[index] : "");
}

// Both forms build the complete new list and hand it to SetMessages in one call. An index write
// copies the present messages and changes one; an array write starts from nothing.
void EventsSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    CMessageEventKey* key = KeyOf<CMessageEventKey>(self);
    if (key == nullptr || argc < 1) return;
    const int32_t index = SequenceView_SetIndex(argc, args);
    // The texts are copied before the key frees its own.
    std::vector<std::string> texts;
    if (index != SequenceView_NoIndex) {
        if (!IsText(args[0])) {
            ReportRuntimeError("Parameter passed to events property is not a string");
            return;
        }
        // An index equal to the count is allowed and appends. With three messages, 0 to 2
        // overwrite, 3 adds a fourth and 4 is refused, so the list cannot get gaps.
        if (index < 0 || index > key->messageCount) {
            ReportRuntimeError("Array index %d passed to events property is invalid\nYou can only overwrite an "
                               "existing entry or add a new one just following the existing entries",
                               index);
            return;
        }
        for (int32_t i = 0; i < key->messageCount; ++i) texts.emplace_back(key->messages[i] != nullptr ? key->messages[i] : "");
        if (index == key->messageCount) texts.emplace_back();
        texts[static_cast<size_t>(index)] = Arg_GetString(args, 0);
    } else {
        const RValue* elements = nullptr;
        int32_t count = 0;
        if (!SequenceView_ArrayElements(&args[0], "Invalid array passed to events property", &elements, &count)) return;
        for (int32_t i = 0; i < count; ++i) {
            // A bad entry ends the write before SetMessages is reached, so the key keeps its old
            // messages.
            if (!IsText(elements[i])) {
                ReportRuntimeError("Entry %d in array passed to events property is not a string", i);
                return;
            }
            texts.emplace_back(Arg_GetString(elements, i));
        }
    }
    // Pointers are collected only once texts has its final size, because growth of the vector can
    // move its strings and make earlier c_str results invalid. For the same reason texts must
    // outlive the SetMessages call.
    std::vector<const char*> pointers;
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    key->SetMessages(pointers.data(), static_cast<int32_t>(pointers.size()));
    key->MarkChanged();
}

// ---- tables ---------------------------------------------------------------------------------------

#define LH_CHANNEL {"channel", ChannelGet, ChannelSet}

// The macro gives all key tables the same channel row. Its accessors ask KeyOf for CTrackKeyBase,
// so one pair serves each key class.
const NativeClassMember PlainMembers[] = {LH_CHANNEL};
const NativeClassMember AudioEffectMembers[] = {
    LH_CHANNEL,
    {"value", ValueGet<CAudioEffectTrackKey>, ValueSet<CAudioEffectTrackKey>},
    {"curve", CurveGet<CAudioEffectTrackKey>, CurveSet<CAudioEffectTrackKey>},
};
const NativeClassMember AudioMembers[] = {
    LH_CHANNEL,
    {"soundIndex", IntGet<CAudioTrackKey, &CAudioTrackKey::soundIndex>, IntSet<CAudioTrackKey, &CAudioTrackKey::soundIndex>},
    {"emitterIndex", IntGet<CAudioTrackKey, &CAudioTrackKey::emitterIndex>,
     IntSet<CAudioTrackKey, &CAudioTrackKey::emitterIndex>},
    {"playbackMode", IntGet<CAudioTrackKey, &CAudioTrackKey::playbackMode>,
     IntSet<CAudioTrackKey, &CAudioTrackKey::playbackMode>},
};
const NativeClassMember BoolMembers[] = {
    LH_CHANNEL,
    {"value", ByteBoolGet<CBoolTrackKey, &CBoolTrackKey::value>, ByteBoolSet<CBoolTrackKey, &CBoolTrackKey::value>},
};
// Both spellings lead to the same accessors, so scripts may use either and see the same colour.
const NativeClassMember ColourMembers[] = {
    LH_CHANNEL,
    {"color", ColourGet, ColourSet},
    {"colour", ColourGet, ColourSet},
    {"curve", CurveGet<CColorTrackKey>, CurveSet<CColorTrackKey>},
};
const NativeClassMember GraphicMembers[] = {
    LH_CHANNEL,
    {"spriteIndex", IntGet<CGraphicTrackKey, &CGraphicTrackKey::spriteIndex>,
     IntSet<CGraphicTrackKey, &CGraphicTrackKey::spriteIndex>},
};
const NativeClassMember InstanceMembers[] = {
    LH_CHANNEL,
    {"objectIndex", IntGet<CInstanceTrackKey, &CInstanceTrackKey::objectIndex>,
     IntSet<CInstanceTrackKey, &CInstanceTrackKey::objectIndex>},
};
const NativeClassMember MessageMembers[] = {
    LH_CHANNEL,
    {"events", EventsGet, EventsSet},
};
const NativeClassMember ParticleMembers[] = {
    LH_CHANNEL,
    {"particleSystemIndex", IntGet<CParticleTrackKey, &CParticleTrackKey::particleSystemIndex>,
     IntSet<CParticleTrackKey, &CParticleTrackKey::particleSystemIndex>},
};
const NativeClassMember RealMembers[] = {
    LH_CHANNEL,
    {"value", ValueGet<CRealTrackKey>, ValueSet<CRealTrackKey>},
    {"curve", CurveGet<CRealTrackKey>, CurveSet<CRealTrackKey>},
};
const NativeClassMember SequenceKeyMembers[] = {
    LH_CHANNEL,
    {"sequence", KeySequenceGet, KeySequenceSet},
};
const NativeClassMember SpriteFramesMembers[] = {
    LH_CHANNEL,
    {"imageIndex", IntGet<CSpriteFramesTrackKey, &CSpriteFramesTrackKey::imageIndex>,
     IntSet<CSpriteFramesTrackKey, &CSpriteFramesTrackKey::imageIndex>},
};
const NativeClassMember StringMembers[] = {
    LH_CHANNEL,
    {"value", TextGet<CStringTrackKey>, TextSet<CStringTrackKey>},
};
// The two alignment rows are views of one field, told apart by the template flag: true selects the
// bits above the low eight.
const NativeClassMember TextMembers[] = {
    LH_CHANNEL,
    {"text", TextGet<CTextTrackKey>, TextSet<CTextTrackKey>},
    {"wrap", ByteBoolGet<CTextTrackKey, &CTextTrackKey::wrap>, ByteBoolSet<CTextTrackKey, &CTextTrackKey::wrap>},
    {"wrapMode", WrapModeGet, IntSet<CTextTrackKey, &CTextTrackKey::wrapMode>},
    {"alignmentV", AlignmentGet<true>, AlignmentSet<true>},
    {"alignmentH", AlignmentGet<false>, AlignmentSet<false>},
    {"origin", IntGet<CTextTrackKey, &CTextTrackKey::origin>, IntSet<CTextTrackKey, &CTextTrackKey::origin>},
    {"fontIndex", IntGet<CTextTrackKey, &CTextTrackKey::fontIndex>, IntSet<CTextTrackKey, &CTextTrackKey::fontIndex>},
};
#undef LH_CHANNEL

// Ties each script class name to its member table. A new key class needs both a table above and a
// row here, otherwise the lookup below has no entry to find for it.
const SequenceViewTable Tables[] = {
    SequenceView_Table("SequenceKeyframe", KeyframeMembers),
    SequenceView_Table("SequenceKeyframeData", PlainMembers),
    SequenceView_Table("SequenceAudioEffectKeyframeData", AudioEffectMembers),
    SequenceView_Table("SequenceAudioKeyframeData", AudioMembers),
    SequenceView_Table("SequenceBoolKeyframeData", BoolMembers),
    SequenceView_Table("SequenceColourKeyframeData", ColourMembers),
    SequenceView_Table("SequenceGraphicKeyframeData", GraphicMembers),
    SequenceView_Table("SequenceInstanceKeyframeData", InstanceMembers),
    SequenceView_Table("SequenceMessageEventKeyframeData", MessageMembers),
    SequenceView_Table("SequenceParticleKeyframeData", ParticleMembers),
    SequenceView_Table("SequenceRealKeyframeData", RealMembers),
    SequenceView_Table("SequenceSequenceKeyframeData", SequenceKeyMembers),
    SequenceView_Table("SequenceSpriteFramesKeyframeData", SpriteFramesMembers),
    SequenceView_Table("SequenceStringKeyframeData", StringMembers),
    SequenceView_Table("SequenceTextKeyframeData", TextMembers),
};

} // namespace

// The tables differ in length, so the number of rows goes back through count. They are constants
// that live as long as the program, and callers must not free them.
const NativeClassMember* SequenceKeyViews_Members(const char* className, int32_t* count)
{
    return SequenceView_FindTable(Tables, className, count);
}
