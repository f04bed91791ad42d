#pragma once
// What the native views of sequence objects share: how an accessor finds its
// object and its element index, the member tables of every view class, and
// the checks and conversions the accessors have in common.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"

class CInstance;
class ZQObjectBase;
struct NativeClassMember;

// The element index of an access without one.
constexpr int32_t SequenceView_NoIndex = INT32_MIN;

// The object an accessor runs on.
inline ZQObjectBase* SequenceView_Self(CInstance* self)
{
    return reinterpret_cast<ZQObjectBase*>(self);
}
// A native class of the sequence views. The prototype is made with the
// first object of the class.
struct SequenceViewClass {
    const char* className;
    const char* prototypeName;
    ZQObjectBase* prototype = nullptr;
};
void SequenceView_Attach(ZQObjectBase* object, SequenceViewClass& view);
// The same for a class whose prototype holder lives with its owner.
void SequenceView_Setup(ZQObjectBase* object, ZQObjectBase** prototype, const char* className,
                        const char* prototypeName);

// The member table of a view class by its class name, in member order;
// null (count 0) for a class without members. The families' own tables
// answer through these (Sequence_TrackViews.cpp, Sequence_KeyViews.cpp,
// Sequence_NodeViews.cpp).
const NativeClassMember* SequenceView_Members(const char* className, int32_t* count);
const NativeClassMember* SequenceTrackViews_Members(const char* className, int32_t* count);
const NativeClassMember* SequenceKeyViews_Members(const char* className, int32_t* count);
const NativeClassMember* SequenceNodeViews_Members(const char* className, int32_t* count);

// A view class's name with its member table, as the families list them.
struct SequenceViewTable {
    const char* className;
    const NativeClassMember* members;
    int32_t count;
};
template <size_t N>
constexpr SequenceViewTable SequenceView_Table(const char* className, const NativeClassMember (&members)[N])
{
    return {className, members, static_cast<int32_t>(N)};
}
// The members of className among a family's tables; null when the family has no such class.
template <size_t N>
const NativeClassMember* SequenceView_FindTable(const SequenceViewTable (&tables)[N], const char* className,
                                                int32_t* count)
{
    for (const SequenceViewTable& table : tables) {
        if (std::strcmp(table.className, className) == 0) {
            *count = table.count;
            return table.members;
        }
    }
    return nullptr;
}

// Gives a keyframe store its own bound `keyframes` member.
class IKeyframeStore;
void KeyframeStore_AddKeyframesMember(IKeyframeStore* store);

// The index of an access as the property machinery passes it (a 64-bit
// integer); any other kind converted.
int32_t SequenceView_IndexOf(const RValue* value);
// A getter's index is its only argument; a setter's follows the value.
// Inline: scripts read node values in their inner loops.
inline int32_t SequenceView_GetIndex(int argc, RValue* args)
{
    if (argc < 1) return SequenceView_NoIndex;
    return args[0].Kind() == KIND_INT64 && args[0].v64 == SequenceView_NoIndex ? SequenceView_NoIndex
                                                                                 : SequenceView_IndexOf(&args[0]);
}
inline int32_t SequenceView_SetIndex(int argc, RValue* args)
{
    if (argc < 2) return SequenceView_NoIndex;
    return args[1].Kind() == KIND_INT64 && args[1].v64 == SequenceView_NoIndex ? SequenceView_NoIndex
                                                                                 : SequenceView_IndexOf(&args[1]);
}

// Raises "trying to index a property which is not an array" for an index.
void SequenceView_IndexRefused();
inline void SequenceView_RejectIndex(int32_t index)
{
    if (index != SequenceView_NoIndex) SequenceView_IndexRefused();
}
// The object of a struct value when its object kind is kind, else null.
ZQObjectBase* SequenceView_StructOfKind(const RValue* value, int32_t kind);
// A value as a real: a number as it is, other kinds converted.
double SequenceView_Real(const RValue* value);
// A struct value of the object, or the real -1 for none.
void SequenceView_ObjectOrMinusOne(RValue& result, ZQObjectBase* object);
// A whole list as a new array of struct values, or the entry at an index
// ("trying to access index %d from an array with %d elements" outside it).
void SequenceView_ReadObjects(RValue& result, ZQObjectBase* const* items, int32_t count, int32_t index);
// A value as a 32-bit colour word: an integer past the int32 range (a
// colour with its top bit set, written as a real) keeps its low 32 bits.
uint32_t SequenceView_Word32(const RValue* value);
// A real scaled by 255 and truncated, as a 32-bit integer: NaN gives 0 and
// values past the integer range stop at its ends.
int32_t SequenceView_Scale255(double value);

// The elements of an array value for a whole-array write. False (nothing
// to write, nothing reported) for a value that is no array or has no array
// data; an array that counts elements but holds none raises message.
bool SequenceView_ArrayElements(const RValue* value, const char* invalidMessage, const RValue** elements,
                                int32_t* count);
