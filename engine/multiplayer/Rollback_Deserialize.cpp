// The rollback state reader: instance records and values back from the
// bytes Rollback_Serialize.cpp writes, each field checked against what is
// left before it is used.

#include "engine/multiplayer/Rollback_Deserialize.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GCArrayThing.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/multiplayer/Rollback_Bytes.h"
#include "engine/multiplayer/Rollback_RecordHead.h"
#include "engine/multiplayer/Rollback_Serialize.h"

namespace {

// Handed to MemoryManager_Alloc with the source line when ReadValue allocates an array's elements.
constexpr const char* kSourceTag = "rollback_deserialize";

// The fixed part of a record up to the path flag, and what follows a path
// state block.
constexpr uint32_t kRecordHeadBytes = sizeof(RollbackRecordHead);
// Thirteen fields of 4 bytes each (13 * 4 = 52). It has to match the S32 and F32 reads in
// ReadRecord one for one, because their results are not checked there: the single test against
// this size stands for all of them.
constexpr uint32_t kPathStateBytes = 52;
// Mouse-over word (2 bytes), last image number (4) and variable count (4), picked out of the tail
// at offsets 0, 2 and 6.
constexpr uint32_t kRecordTailBytes = 2 + 4 + 4;
// The least bytes of each repeated item, which bound what a count can ask for.
constexpr uint32_t kLeastVariableBytes = 1 + 4; // empty name, kind word
// A value can be its kind word alone, as undefined and null are.
constexpr uint32_t kLeastValueBytes = 4;
// An empty name's NUL, then type, iterations and point count.
constexpr uint32_t kLeastChannelBytes = 1 + 3 * 4;
// Points have a fixed size, so for them this is the exact size and not just a lower bound.
// ReadCurveChannel relies on that.
constexpr uint32_t kPointBytes = 6 * 4;

// Run before a count sizes a loop, a reserve or an allocation. Passing means only that the count
// is possible: items may be larger than leastBytes, so the reads that follow still check their own
// bytes. A count of zero passes, even with nothing left.
bool CountFits(RollbackByteReader& in, int32_t count, uint32_t leastBytes, const char* what)
{
    if (count < 0) {
        ReportRuntimeError("Rollback state: negative %s count %d at byte %u (malformed input?).", what, count,
                           in.Position());
        return false;
    }
    // The product is taken in 64 bits, since in 32 it could wrap to something small: 858993460
    // variables of 5 bytes are 4294967300 bytes, which would wrap to 4 and pass.
    if (static_cast<uint64_t>(count) * leastBytes > in.Left()) {
        ReportRuntimeError("Rollback state: %s count %d at byte %u exceeds the %u bytes left (malformed input?).",
                           what, count, in.Position(), in.Left());
        return false;
    }
    return true;
}

// The instance with that id, deactivated ones and those whose destruction
// waits for a confirmed frame included.
CInstance* FindAnyInstance(int32_t id)
{
    CInstance* instance = FindInstanceById(id);
    // An instance that is forgotten or flagged as removed counts as not found, just like an
    // unknown id, so callers have only null to test for.
    if (instance == nullptr || instance->IsForgotten() || (instance->m_Instflags & INSTANCE_FLAG_REMOVED) != 0) {
        return nullptr;
    }
    return instance;
}

// A struct value holding the object, with the barrier from its holder.
void StoreObject(RValue* value, ZQObjectBase* object, ZQObjectBase* parent)
{
    // Only the kind bits are replaced; whatever else the kind word carries stays. A null object is
    // allowed and gives an empty struct value, with no barrier.
    value->kind = (value->kind & ~RVALUE_KIND_MASK) | KIND_STRUCT;
    value->pObj = object;
    if (parent != nullptr && object != nullptr) GC_WriteBarrier(parent, object);
}

} // namespace

// The id list is fixed from here on. Reference ids, remembered names and pending places gather in
// the members over all later reads, so one deserializer is meant for one state.
RollbackDeserializer::RollbackDeserializer(std::vector<int32_t> ids) : ids_(std::move(ids)) {}

bool RollbackDeserializer::Truncated(RollbackByteReader& in)
{
    ReportRuntimeError("Rollback state ends early at byte %u (malformed input?).", in.Position());
    return false;
}

int RollbackDeserializer::TruncatedRef(RollbackByteReader& in)
{
    Truncated(in);
    return -1;
}

// ---- instance records -------------------------------------------------------------------

bool RollbackDeserializer::ReadInstance(IBuffer* buffer, CInstance* instance, bool setObject)
{
    // The reader is local to the call, while refs_, names_ and pending_ outlive it: a later record
    // can refer back to objects an earlier one made.
    RollbackByteReader in(buffer);
    return ReadInstance(in, instance, setObject);
}

bool RollbackDeserializer::ReadInstance(RollbackByteReader& in, CInstance* instance, bool setObject)
{
    return ReadRecord(in, instance, setObject ? ObjectMode::Apply : ObjectMode::Ignore);
}

bool RollbackDeserializer::ReadDetachedInstance(RollbackByteReader& in, CInstance* instance)
{
    return ReadRecord(in, instance, ObjectMode::FieldOnly);
}

// Works in two phases: the fixed part (head, optional path block, tail) is first read into locals
// and checked, then written to the instance, and the variables follow one by one. The order of the
// writes matters, because applying the object index changes fields and flags that the record then
// has to set again.
bool RollbackDeserializer::ReadRecord(RollbackByteReader& in, CInstance* instance, ObjectMode mode)
{
    // The fixed head is taken whole first, so a cut record changes nothing.
    if (in.Left() < kRecordHeadBytes + 4) return Truncated(in);
    RollbackRecordHead head;
    // Copied out instead of cast in place, because a position in the byte stream need not be
    // aligned for the struct. The size test above covers this take.
    std::memcpy(&head, in.TakeInPlace(sizeof head), sizeof head);
    const uint32_t flags = head.flags;
    const int32_t objectIndex = head.objectIndex;
    const float* image = head.image;
    const float* motion = head.motion;
    const int32_t persistent = head.persistent;
    const int32_t hasPath = head.hasPath;
    InstancePathState path{};
    // The path block is present only when the flag is nonzero. It goes into a local, so that a
    // tail cut short after it still leaves the instance alone.
    if (hasPath != 0) {
        if (in.Left() < kPathStateBytes) return Truncated(in);
        in.S32(&path.i_pathindex);
        in.F32(&path.i_pathposition);
        in.F32(&path.i_pathpositionprevious);
        in.F32(&path.i_pathspeed);
        in.F32(&path.i_pathscale);
        in.F32(&path.i_pathorientation);
        in.S32(&path.i_pathend);
        in.F32(&path.i_pathxstart);
        in.F32(&path.i_pathystart);
        in.S32(&path.i_timelineindex);
        in.F32(&path.i_timelineprevposition);
        in.F32(&path.i_timelineposition);
        in.F32(&path.i_timelinespeed);
    }
    const uint8_t* tail = in.TakeInPlace(kRecordTailBytes);
    if (tail == nullptr) return Truncated(in);
    int16_t mouseOver = 0;
    float lastImageNumber = 0.0f;
    int32_t count = 0;
    std::memcpy(&mouseOver, tail, 2);
    std::memcpy(&lastImageNumber, tail + 2, 4);
    std::memcpy(&count, tail + 6, 4);
    // The last check before the instance is written. From here on a failure can come only from the
    // variables, and it leaves the fixed fields, and the variables before the bad one, already
    // applied.
    if (!CountFits(in, count, kLeastVariableBytes, "variable")) return false;

    // The on-layer bit the instance has now is kept, so the record can add that bit but not clear
    // it. All other flag bits come from the record.
    const uint32_t newFlags = (instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) | flags;
    instance->m_Instflags = newFlags;
    if (mode == ObjectMode::Apply) {
        // The second argument is true for an instance that the record does not mark as
        // deactivated.
        instance->SetObjectIndex(objectIndex, (newFlags & INSTANCE_FLAG_DEACTIVATED) == 0);
        // Taking an object over sets solid, visible, persistent and managed
        // from the object; the record says what they were at the saved frame.
        instance->m_Instflags = (instance->m_Instflags & INSTANCE_FLAG_ON_LAYER) | flags;
    } else if (mode == ObjectMode::FieldOnly) {
        // The index is written straight to the field without SetObjectIndex, so Rekind has to be
        // called here to tell the collision tree about the new kind.
        instance->i_objectindex = objectIndex;
        RTree::Rekind(instance);
    }
    // Sprite, image, mask and depth are written after the object index is applied, so the record's
    // values stand over anything the object change did to them.
    instance->i_spriteindex = head.sprite;
    instance->i_sequencePos = image[0];
    instance->i_lastSequencePos = image[1];
    instance->i_sequenceDir = image[2];
    instance->i_imageindex = image[3];
    instance->i_imagespeed = image[4];
    instance->i_imagescalex = image[5];
    instance->i_imagescaley = image[6];
    instance->i_imageangle = image[7];
    instance->i_imagealpha = image[8];
    instance->i_imageblend = head.blend;
    instance->i_maskindex = head.mask;
    instance->i_depth = head.depth;
    // The order is that of head.motion: fields[0] takes motion[0] as x, and the last four entries
    // are the bounding box as left, right, top, bottom. Reordering either side alone would put
    // values in the wrong fields without an error.
    float* const fields[] = {&instance->i_x,          &instance->i_y,          &instance->i_xstart,
                             &instance->i_ystart,     &instance->i_xprevious,  &instance->i_yprevious,
                             &instance->i_direction,  &instance->i_speed,      &instance->i_friction,
                             &instance->i_gravitydir, &instance->i_gravity,    &instance->i_hspeed,
                             &instance->i_vspeed,     &instance->i_bbox.left,  &instance->i_bbox.right,
                             &instance->i_bbox.top,   &instance->i_bbox.bottom};
    for (size_t i = 0; i < 17; ++i) *fields[i] = motion[i];
    // The record's separate persistent field has the last word over the same bit in the flags
    // written above.
    if (persistent != 0) {
        instance->m_Instflags |= INSTANCE_FLAG_PERSISTENT;
    } else {
        instance->m_Instflags &= ~INSTANCE_FLAG_PERSISTENT;
    }
    // Copies as many bytes as the record's alarm array has, so the instance's timer array must be
    // at least that large.
    std::memcpy(instance->timer, head.alarms, sizeof head.alarms);
    if (hasPath != 0) {
        InstancePathState* state = instance->EnsurePathState();
        const float position = path.i_pathposition, previous = path.i_pathpositionprevious;
        *state = path;
        // The setters run after the whole block is assigned, otherwise the assignment would
        // overwrite what they store.
        instance->SetPathPosition(position);
        instance->SetPathPositionPrevious(previous);
    }
    // Read as a signed 16-bit value and stored as unsigned with the same bits: -1 becomes 65535.
    instance->m_nMouseOver = static_cast<uint16_t>(mouseOver);
    instance->i_lastImageNumber = lastImageNumber;
    // Runs of known plain numbers go through the fast reader, and ReadVariable takes the one it
    // stops at. With five variables of which number 2 is a string, 0 and 1 are read fast, 2 by
    // ReadVariable, then 3 and 4 fast again. With an empty name cache each variable passes through
    // ReadVariable, which fills the cache for the next record.
    for (int32_t i = 0; i < count;) {
        i = ReadKnownNumbers(in, instance, i, count);
        if (i >= count) break;
        if (!ReadVariable(in, instance, instance, 0, i)) return false;
        ++i;
    }
    return true;
}

// ---- values ----------------------------------------------------------------------------------

bool RollbackDeserializer::ReadValue(IBuffer* buffer, RValue* out)
{
    RollbackByteReader in(buffer);
    // The empty place means that a reference to an instance not found yet is left as an empty
    // struct value and is not queued for ResolvePendingInstances.
    return ReadValue(in, nullptr, nullptr, out, Place{}, 0);
}

bool RollbackDeserializer::ReadVariables(RollbackByteReader& in, ZQObjectBase* root, ZQObjectBase* object,
                                         int32_t depth)
{
    int32_t count = 0;
    if (!in.S32(&count)) return Truncated(in);
    if (!CountFits(in, count, kLeastVariableBytes, "variable")) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!ReadVariable(in, root, object, depth, i)) return false;
    }
    return true;
}

// Walks a local pointer and moves the reader only at the end, by whole variables. Any mismatch
// just stops the walk, so the reader is left at the name of the returned variable and ReadVariable
// can start over on it, reporting an error if there is one.
int32_t RollbackDeserializer::ReadKnownNumbers(RollbackByteReader& in, ZQObjectBase* object, int32_t first,
                                               int32_t count)
{
    const uint8_t* const start = in.Here();
    const uint8_t* at = start;
    const uint8_t* const end = start + in.Left();
    // A member the object already has takes the number in its cell as
    // SetSlotReal would write it, with one search of the slot map and no
    // calls; a missing member, or an object that takes none, goes through
    // SetSlotReal.
    const bool extensible = object->IsExtensible();
    int32_t i = first;
    for (; i < count && static_cast<size_t>(i) < names_.size(); ++i) {
        KnownName& known = names_[static_cast<size_t>(i)];
        // A place that has been allocated but not yet named has slot -1.
        if (known.slot < 0) break;
        const size_t nameBytes = known.name.size() + 1;
        // A plain number takes the name with its NUL, 4 bytes of kind and 8 bytes of double:
        // "score" takes 6 + 12 = 18 bytes.
        if (static_cast<size_t>(end - at) < nameBytes + 12) break;
        if (known.inWords) {
            // At least nameBytes + 12 bytes are left, so both words can be
            // read whenever the name reaches the second.
            uint64_t word = 0;
            std::memcpy(&word, at, 8);
            // The mask keeps only the bytes of the name and its NUL, so the kind word that follows
            // a short name does not disturb the comparison. Because the NUL takes part, a known
            // "hp" does not match "hpmax".
            if (((word ^ known.words[0]) & known.masks[0]) != 0) break;
            if (nameBytes > 8) {
                std::memcpy(&word, at + 8, 8);
                if (((word ^ known.words[1]) & known.masks[1]) != 0) break;
            }
        } else {
            const auto* name = reinterpret_cast<const uint8_t*>(known.name.c_str());
            size_t same = 0;
            while (same < nameBytes && at[same] == name[same]) ++same;
            if (same != nameBytes) break;
        }
        uint32_t kind = 0;
        std::memcpy(&kind, at + nameBytes, 4);
        // The whole word is compared, so a number with extra bits beside its kind is left to
        // ReadVariable, which keeps those bits.
        if (kind != KIND_NUMBER) break;
        double d = 0.0;
        std::memcpy(&d, at + nameBytes + 4, 8);
        if (RValue* cell = extensible && object->varMap != nullptr ? MemberOf(object->varMap, known) : nullptr) {
            cell->AssignReal(d);
            cell->flags = 0;
        } else {
            object->SetSlotReal(known.slot, d, 0);
        }
        at += nameBytes + 12;
    }
    // Nothing is consumed when the first variable already differs: at still equals start.
    in.Advance(static_cast<uint32_t>(at - start));
    return i;
}

RValue* RollbackDeserializer::MemberOf(SlotMap* map, KnownName& known)
{
    // The remembered cell is only a guess and is checked before use: it must lie within this map,
    // be occupied and hold this very slot. If not, a normal lookup finds the member and its cell
    // becomes the next guess, so a wrong guess costs time but cannot return another member.
    if (known.cell < map->Capacity()) {
        const SlotMap::Cell* cell = map->CellAt(known.cell);
        if (cell->hash > 0 && cell->key == known.slot) return cell->value;
    }
    const SlotMap::Cell* cell = map->Find(known.slot);
    if (cell == nullptr) return nullptr;
    known.cell = static_cast<int32_t>(cell - map->CellAt(0));
    return cell->value;
}

// The cache is keyed by place alone, and nested structs use the same places as the instance lists
// around them. A nested list can therefore replace remembered names; since a name is compared with
// the bytes before its slot is used, that only makes the next list slower.
int32_t RollbackDeserializer::SlotOf(const char* name, size_t length, int32_t index)
{
    // Lists longer than this are rare; their later names are looked up.
    constexpr int32_t kRememberedPlaces = 256;
    // Places past the limit are not stored, so names_ stays at 256 entries or fewer.
    if (index < 0 || index >= kRememberedPlaces) return Code_Variable_FindOrAdd(name);
    if (static_cast<size_t>(index) >= names_.size()) {
        // Grown by halves at least: a list's names come one place at a time.
        const size_t grown = std::max<size_t>(static_cast<size_t>(index) + 1, names_.size() + names_.size() / 2 + 16);
        // The size goes 16, 40, 76, 130, 211 and then 256 when places come in order. Resizing
        // moves the entries, so no reference into names_ may be held across a call to this method.
        names_.resize(std::min<size_t>(grown, kRememberedPlaces));
    }
    KnownName& known = names_[static_cast<size_t>(index)];
    const int32_t slot = Code_Variable_FindOrAdd(name);
    known.name.assign(name, length);
    known.slot = slot;
    // Names of up to 15 characters fit in the two words with their NUL; longer ones are compared
    // byte by byte.
    known.inWords = length + 1 <= 16;
    if (known.inWords) {
        uint8_t bytes[16] = {};
        uint8_t mask[16] = {};
        std::memcpy(bytes, name, length); // the NUL is one of the zeros
        std::memset(mask, 0xFF, length + 1);
        std::memcpy(known.words, bytes, sizeof bytes);
        std::memcpy(known.masks, mask, sizeof mask);
    }
    return slot;
}

bool RollbackDeserializer::ReadVariable(RollbackByteReader& in, ZQObjectBase* root, ZQObjectBase* object,
                                        int32_t depth, int32_t index)
{
    int32_t slot = -1;
    // The name this place had in the last list, compared with its NUL in
    // place, spares finding the name's end.
    if (index >= 0 && static_cast<size_t>(index) < names_.size()) {
        const KnownName& known = names_[static_cast<size_t>(index)];
        // SkipIfEqual moves the reader past the name only on a match. After a mismatch the name is
        // still there to be read by the general path below.
        if (known.slot >= 0 && in.SkipIfEqual(known.name.c_str(), known.name.size() + 1)) slot = known.slot;
    }
    if (slot < 0) {
        size_t length = 0;
        const char* name = in.String(&length);
        if (name == nullptr) return Truncated(in);
        slot = SlotOf(name, length, index);
    }
    // A plain number, most of a state, goes straight into its slot.
    uint32_t kindWord = 0;
    // PeekU32 does not consume the kind word, so ReadValue can still read it if this path is not
    // taken. The depth test leaves a value that is too deep to ReadValue, which reports it.
    if (object != nullptr && depth + 1 <= ROLLBACK_MAX_DEPTH && in.PeekU32(&kindWord) && kindWord == KIND_NUMBER) {
        // The kind word and the double. With fewer than 12 bytes left this is null, and ReadValue
        // below reports the early end.
        if (const uint8_t* at = in.TakeInPlace(12)) {
            double d = 0.0;
            std::memcpy(&d, at + 4, 8);
            object->SetSlotReal(slot, d, 0);
            return true;
        }
    }
    ScopedRValue value;
    // The place names the final slot and not an address, because the value is first read into a
    // temporary that is gone after this call. An instance found later is stored through the object
    // and slot.
    const Place place{Place::Member, object, slot};
    if (!ReadValue(in, root, object, &value.v, place, depth + 1)) return false;
    if (object != nullptr) object->SetSlotValue(slot, &value.v, 0);
    return true;
}

// Reads the kind word and then the payload that kind calls for. The low kind bits choose the case,
// and the remaining bits are put back onto the finished value. The old content of value is
// overwritten and not released, so it must hold nothing when passed in.
bool RollbackDeserializer::ReadValue(RollbackByteReader& in, ZQObjectBase* root, ZQObjectBase* parent, RValue* value,
                                     const Place& place, int32_t depth)
{
    // Bounds the recursion by the data's nesting. An array's elements are one level deeper than
    // the array, while a struct's members are two: a struct in an instance variable is read at
    // depth 1, its variable list at 2 and the member values at 3.
    if (depth > ROLLBACK_MAX_DEPTH) {
        ReportRuntimeError("Rollback state: values are nested deeper than %d levels.", ROLLBACK_MAX_DEPTH);
        return false;
    }
    value->v64 = 0;
    value->flags = 0;
    uint32_t kindWord = 0;
    if (!in.U32(&kindWord)) {
        value->kind = KIND_UNDEFINED;
        return Truncated(in);
    }
    // Until a payload is in place the value holds nothing to release.
    value->kind = KIND_UNDEFINED;
    const uint32_t k = kindWord & RVALUE_KIND_MASK;
    switch (k) {
    case KIND_NUMBER:
    case KIND_BOOL: {
        double d = 0.0;
        if (!in.F64(&d)) return Truncated(in);
        value->val = d;
        value->kind = kindWord;
        return true;
    }
    case KIND_PTR:
    case KIND_INT64: {
        uint64_t u = 0;
        if (!in.U64(&u)) return Truncated(in);
        value->v64 = static_cast<int64_t>(u);
        value->kind = kindWord;
        return true;
    }
    case KIND_INT32: {
        int32_t i = 0;
        if (!in.S32(&i)) return Truncated(in);
        value->v32 = i;
        value->kind = kindWord;
        return true;
    }
    case KIND_UNDEFINED:
    case KIND_NULL:
        value->kind = kindWord;
        return true;
    case KIND_STRING: {
        const char* text = in.String();
        if (text == nullptr) return Truncated(in);
        value->kind = KIND_UNDEFINED;
        RValue_AssignString(value, text);
        value->kind = (kindWord & ~RVALUE_KIND_MASK) | KIND_STRING;
        return true;
    }
    case KIND_ARRAY: {
        // A result of 0 means a new array whose length and elements come next. For anything else
        // there is no content to read: 1 is a back-reference already stored in value, -1 a
        // failure.
        const int r = ReadReference(in, root, parent, value, ZQOBJECT_KIND_ARRAY_HOLDER, place, depth);
        if (r != 0) {
            // A failed reference leaves the value undefined, and it must not be turned into an
            // array that has no block behind it.
            if (value->Kind() == KIND_ARRAY) value->kind = (kindWord & ~RVALUE_KIND_MASK) | KIND_ARRAY;
            return r > 0;
        }
        RValueArray* array = value->pArray;
        int32_t length = 0;
        if (!in.S32(&length)) return Truncated(in);
        // Each element needs at least its kind word, so with 100 bytes left a length above 25 is
        // refused before memory is requested.
        if (!CountFits(in, length, kLeastValueBytes, "array length")) return false;
        if (length > ARRAY_MAX_LENGTH) {
            ReportRuntimeError("Rollback state: array length %d at byte %u is too large.", length, in.Position());
            return false;
        }
        if (length > 0) {
            auto* elements = static_cast<RValue*>(MemoryManager_Alloc(static_cast<uint64_t>(length) * sizeof(RValue),
                                                                      kSourceTag, __LINE__, true));
            if (elements == nullptr) return false;
            // The new array's own element block is released before it is replaced. This comes
            // after the null check, so a failed allocation leaves the array as it was.
            MemoryManager_Free(array->elements);
            array->elements = elements;
            // All elements become undefined before the length is set, so a read that fails halfway
            // leaves an array whose remaining elements are valid values.
            for (int32_t i = 0; i < length; ++i) elements[i].kind = KIND_UNDEFINED;
            array->length = length;
            array->capacity = length;
        }
        // Elements are read with the holder as parent, since the holder is the object the
        // collector sees for an array. A pending place finds the array through it as well.
        ZQObjectBase* holder = array->holder;
        for (int32_t i = 0; i < length; ++i) {
            const Place element{Place::Element, holder, i};
            if (!ReadValue(in, root, holder, &array->elements[i], element, depth + 1)) return false;
        }
        value->kind = (kindWord & ~RVALUE_KIND_MASK) | KIND_ARRAY;
        return true;
    }
    case KIND_STRUCT: {
        const bool ok = ReadObject(in, root, parent, value, place, depth);
        value->kind = (kindWord & ~RVALUE_KIND_MASK) | KIND_STRUCT;
        return ok;
    }
    case KIND_REF: {
        int32_t i = 0;
        if (!in.S32(&i)) return Truncated(in);
        // With mapping on, the stored number is a position in the saved list: with ids 100005 and
        // 100007, a stored 1 becomes 100007. With an empty list the number is taken as the id
        // itself.
        if (!ids_.empty()) {
            if (i >= 0 && static_cast<size_t>(i) < ids_.size()) {
                i = ids_[static_cast<size_t>(i)];
            } else {
                ReportRuntimeError(
                    "Instance mapping is enabled but we tried to deserialise an out of range index. %d is not in [0, %d].",
                    i, static_cast<int32_t>(ids_.size()));
                return false;
            }
        }
        // The reference type fills the upper 32 bits and the id the lower ones. The cast through
        // uint32_t keeps a negative id from spreading its sign into the type half.
        value->v64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(REFTYPE_INSTANCE)) << 32 |
                                          static_cast<uint32_t>(i));
        value->kind = kindWord;
        return true;
    }
    default:
        value->kind = KIND_UNDEFINED;
        ReportRuntimeError("Invalid RValue in deserialisation.");
        return false;
    }
}

bool RollbackDeserializer::ReadObject(RollbackByteReader& in, ZQObjectBase* root, ZQObjectBase* parent, RValue* value,
                                      const Place& place, int32_t depth)
{
    value->kind = KIND_STRUCT;
    // The value is an empty struct from the start, so the null case can return at once, and an
    // instance that is not found leaves exactly the form ResolvePendingInstances looks for.
    value->pObj = nullptr;
    int32_t isNull = 0, objectKind = 0;
    if (!in.S32(&isNull)) return Truncated(in);
    if (isNull != 0) return true;
    if (!in.S32(&objectKind)) return Truncated(in);
    if (objectKind == ZQOBJECT_KIND_INSTANCE) {
        int32_t id = 0, objectIndex = 0;
        if (!in.S32(&id) || !in.S32(&objectIndex)) return Truncated(in);
        // An id of -1 stands for the root, the object whose variables are being read. Without a
        // root the value stays an empty struct.
        if (id == -1) {
            StoreObject(value, root, parent);
            return true;
        }
        if (CInstance* instance = FindAnyInstance(id)) {
            StoreObject(value, instance, parent);
        } else if (place.kind != Place::None) {
            // Not an error yet: the instance may be made later in the same load. The object index
            // is kept only for the message if it does not turn up.
            pending_.push_back(Pending{place, id, objectIndex});
        }
        return true;
    }
    // An array's owner stands only behind an array value: here it would leave the struct value holding
    // an array block where an object belongs.
    if (objectKind == ZQOBJECT_KIND_ARRAY_HOLDER) {
        ReportRuntimeError("Rollback state: a struct value at byte %u names an array (malformed input?).",
                           in.Position());
        return false;
    }
    const int r = ReadReference(in, root, parent, value, objectKind, place, depth);
    if (r != 0) return r > 0;
    ZQObjectBase* object = value->pObj;
    bool ok = true;
    // Curve kinds carry their own fields ahead of the variable list. The casts hold because
    // CreateObject made the object from this same objectKind.
    if (objectKind == SequenceKind_Curve) {
        ok = ReadCurve(in, static_cast<CAnimCurve*>(object));
    } else if (objectKind == SequenceKind_CurveChannel) {
        ok = ReadCurveChannel(in, static_cast<CAnimCurveChannel*>(object));
    } else if (objectKind == SequenceKind_CurvePoint) {
        ok = ReadCurvePoint(in, static_cast<CCurvePoint*>(object));
    }
    // Methods, structs and curve objects alike end with a variable list, which is read only if the
    // fields before it were complete.
    return ok && ReadVariables(in, root, object, depth + 1);
}

// Only creates or looks up the object; content other than a method's function and bound self is
// left to the caller. On 1 the value is finished and the caller must not read any content, or the
// stream would go out of step.
int RollbackDeserializer::ReadReference(RollbackByteReader& in, ZQObjectBase* root, ZQObjectBase* parent,
                                        RValue* value, int32_t objectKind, const Place& /*place*/, int32_t depth)
{
    const bool isArray = objectKind == ZQOBJECT_KIND_ARRAY_HOLDER;
    uint8_t kind = 0;
    if (!in.U8(&kind)) return TruncatedRef(in);
    int32_t refId = 0;
    switch (kind) {
    case RollbackRef_New: {
        if (!in.S32(&refId)) return TruncatedRef(in);
        // Ids must be unique over everything this deserializer reads, as refs_ is not cleared
        // between records.
        if (refs_.count(refId) != 0) {
            ReportRuntimeError("RefID %d is used twice (malformed input?).", refId);
            return -1;
        }
        // A method cannot go through CreateObject, because its function index comes before the
        // object can be made.
        if (objectKind == ZQOBJECT_KIND_METHOD) {
            int32_t functionIndex = 0, bound = 0;
            if (!in.S32(&functionIndex)) return TruncatedRef(in);
            ScopedRValue unbound;
            if (!Function_IdIsCallable(functionIndex) || !Method_NewForFunctionId(&unbound.v, functionIndex) ||
                Method_FromValue(&unbound.v) == nullptr) {
                ReportRuntimeError("Rollback state: function index %d at byte %u names no function.", functionIndex,
                                   in.Position());
                return -1;
            }
            // A method of its own: the unbound one is shared by every caller.
            value->kind = KIND_UNDEFINED;
            ScriptRef_CopyBound(*value, Method_FromValue(&unbound.v), parent);
            auto* method = static_cast<CScriptRef*>(value->pObj);
            if (parent != nullptr) GC_WriteBarrier(parent, method);
            // Registered before the bound self is read, so that values inside the bound self can
            // refer back to this method.
            refs_.emplace(refId, method);
            if (!in.S32(&bound)) return TruncatedRef(in);
            // The copied method may come with a bound self. It is released and unset first,
            // because CopyConstruct below writes into a cell that must hold nothing.
            method->m_BoundSelf.Free();
            method->m_BoundSelf.SetUnset();
            if (bound != 0) {
                ScopedRValue self;
                const Place boundPlace{Place::BoundSelf, method, 0};
                if (!ReadValue(in, root, method, &self.v, boundPlace, depth + 1)) return -1;
                method->m_BoundSelf.CopyConstruct(self.v);
                if (RValueKind_IsCollected(self.v.kind) && self.v.pObj != nullptr) {
                    // For an array the barrier names its holder, not the element block, as the
                    // holder is the collected object.
                    GC_WriteBarrier(method, self.v.Kind() == KIND_ARRAY ? self.v.pArray->holder : self.v.pObj);
                }
            }
            return 0;
        }
        ZQObjectBase* made = CreateObject(value, objectKind, parent);
        if (made == nullptr) return -1;
        // Registered before the caller reads the content, which is what lets a struct or array
        // contain itself.
        refs_.emplace(refId, made);
        return 0;
    }
    case RollbackRef_Existing: {
        if (!in.S32(&refId)) return TruncatedRef(in);
        auto it = refs_.find(refId);
        if (it == refs_.end()) {
            ReportRuntimeError("RefID %d has no object (malformed input?).", refId);
            return -1;
        }
        ZQObjectBase* object = it->second;
        // A back-reference must name an object of the kind the value holds:
        // an array's owner for an array, never one for a struct.
        if (isArray != (object->m_Kind == ZQOBJECT_KIND_ARRAY_HOLDER) ||
            (!isArray && object->m_Kind != objectKind)) {
            ReportRuntimeError("RefID %d names an object of kind %d where kind %d was expected (malformed input?).",
                               refId, object->m_Kind, objectKind);
            return -1;
        }
        if (isArray) {
            RValueArray* array = static_cast<GCArrayThing*>(object)->m_pArray;
            value->kind = KIND_ARRAY;
            value->pArray = array;
            // With copy-on-write on, each further value that shares the array is counted. With it
            // off the count is left alone.
            if (g_ArrayCopyOnWrite != 0) ++array->refCount;
            if (parent != nullptr) GC_WriteBarrier(parent, object);
        } else {
            StoreObject(value, object, parent);
        }
        return 1;
    }
    case RollbackRef_Root:
        if (isArray || root == nullptr) {
            ReportRuntimeError("Rollback state: a reference to the root where it cannot stand (malformed input?).");
            return -1;
        }
        StoreObject(value, root, parent);
        return 1;
    case RollbackRef_NoArrayBody:
        // This form carries no reference id, so the array is not put in refs_ and nothing can
        // refer back to it.
        if (!isArray) {
            ReportRuntimeError("Invalid ReferenceKind %d (malformed input?).", kind);
            return -1;
        }
        // The s32 0 that follows is read as the new array's length.
        return CreateObject(value, objectKind, parent) != nullptr ? 0 : -1;
    default:
        ReportRuntimeError("Invalid ReferenceKind %d (malformed input?).", kind);
        return -1;
    }
}

// Makes an empty object, puts it in value and returns what the collector tracks: for an array that
// is the holder, while value gets the array itself. Methods and instances do not come here, as
// ReadReference and ReadObject deal with them first.
ZQObjectBase* RollbackDeserializer::CreateObject(RValue* value, int32_t objectKind, ZQObjectBase* parent)
{
    ZQObjectBase* made = nullptr;
    switch (objectKind) {
    case ZQOBJECT_KIND_STRUCT: {
        made = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        if (made == nullptr) return nullptr;
        value->InitObject(made);
        ZQObjectBase_InitAsStruct(value);
        made->m_ClassName = "___struct___";
        break;
    }
    case ZQOBJECT_KIND_ARRAY_HOLDER: {
        RValueArray* array = Array_Create();
        if (array == nullptr) return nullptr;
        value->kind = KIND_ARRAY;
        value->pArray = array;
        made = array->holder;
        break;
    }
    case SequenceKind_Curve:
        made = CAnimCurveManager::Create();
        if (made != nullptr) value->InitObject(made);
        break;
    case SequenceKind_CurveChannel:
        made = new CAnimCurveChannel();
        value->InitObject(made);
        break;
    case SequenceKind_CurvePoint:
        made = new CCurvePoint();
        value->InitObject(made);
        break;
    default:
        ReportRuntimeError("No idea how to create OBJECT_KIND=%d.", objectKind);
        return nullptr;
    }
    // The barrier is for the object that will hold the value. A value read without a parent needs
    // none here.
    if (parent != nullptr && made != nullptr) GC_WriteBarrier(parent, made);
    return made;
}

// ---- animation curves --------------------------------------------------------------------

bool RollbackDeserializer::ReadCurve(RollbackByteReader& in, CAnimCurve* curve)
{
    const char* name = in.String();
    int32_t count = 0, fromData = 0;
    // The name is used after the next fields are read, so it must still be valid when SetName
    // takes it. Nothing is changed in the curve until the whole head and the count have passed.
    if (name == nullptr || !in.S32(&count) || !in.S32(&fromData)) return Truncated(in);
    if (!CountFits(in, count, kLeastChannelBytes, "curve channel")) return false;
    curve->SetName(name);
    curve->fromData = fromData != 0;
    std::vector<CAnimCurveChannel*> channels;
    channels.reserve(static_cast<size_t>(count));
    bool ok = true;
    for (int32_t i = 0; i < count && ok; ++i) {
        auto* channel = new CAnimCurveChannel();
        // Added to the list before it is read, so that a channel cut short is still handed to the
        // curve below. Channels listed here carry no reference id and cannot be named by
        // back-references.
        channels.push_back(channel);
        ok = ReadCurveChannel(in, channel);
    }
    // Runs after a failure too: the curve then takes the channels made so far, and the false
    // result still stops the read.
    curve->SetChannels(channels.data(), static_cast<int32_t>(channels.size()));
    return ok;
}

bool RollbackDeserializer::ReadCurveChannel(RollbackByteReader& in, CAnimCurveChannel* channel)
{
    const char* name = in.String();
    int32_t type = 0, iterations = 0, count = 0;
    if (name == nullptr || !in.S32(&type) || !in.S32(&iterations) || !in.S32(&count)) return Truncated(in);
    if (!CountFits(in, count, kPointBytes, "curve point")) return false;
    channel->SetName(name);
    channel->type = type;
    channel->iterations = iterations;
    std::vector<CCurvePoint*> points;
    points.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto* point = new CCurvePoint();
        points.push_back(point);
        // The result can be ignored, because CountFits has already made sure that all points are
        // there: 3 points need 72 bytes.
        ReadCurvePoint(in, point);
    }
    channel->SetPoints(points.data(), static_cast<int32_t>(points.size()));
    return true;
}

bool RollbackDeserializer::ReadCurvePoint(RollbackByteReader& in, CCurvePoint* point)
{
    // This is the order in the stream: position, value, then the incoming and outgoing handles.
    // Six floats make up kPointBytes.
    float* const fields[] = {&point->posx, &point->value, &point->inX, &point->inY, &point->outX, &point->outY};
    if (in.Left() < kPointBytes) return Truncated(in);
    for (float* f : fields) in.F32(f);
    return true;
}

// ---- instances named before they existed ----------------------------------------------------

void RollbackDeserializer::ResolvePendingInstances()
{
    std::vector<Pending> pending;
    // The list is emptied first, so each reference is tried once, and a second call handles only
    // places added since. Entries keep plain holder pointers, so call this after the instances
    // exist and while the holders are still alive.
    pending.swap(pending_);
    for (const Pending& entry : pending) {
        CInstance* instance = FindAnyInstance(entry.id);
        if (instance == nullptr) {
            ReportRuntimeError("Couldn't find instance %d of object %d (%s) referenced in rollback data.", entry.id,
                               entry.objectIndex, Object_GetName(entry.objectIndex));
            // One missing instance does not stop the others. Its place keeps the empty struct
            // value.
            continue;
        }
        RValue* cell = nullptr;
        ZQObjectBase* holder = entry.place.holder;
        switch (entry.place.kind) {
        case Place::Member:
            // Looked up now and not remembered as an address, since members added after the read
            // may have moved the cell. Null means the member is gone, and the entry is dropped.
            cell = holder->FindSlot(entry.place.index);
            break;
        case Place::Element: {
            RValueArray* array = static_cast<GCArrayThing*>(holder)->m_pArray;
            // The array may have become shorter since it was read, so the index is checked against
            // its present length.
            if (array != nullptr && entry.place.index < array->length) cell = &array->elements[entry.place.index];
            break;
        }
        case Place::BoundSelf:
            cell = &static_cast<CScriptRef*>(holder)->m_BoundSelf;
            break;
        case Place::None:
            break;
        }
        // Only a place that still holds the empty struct value waits for it.
        if (cell == nullptr || cell->Kind() != KIND_STRUCT || cell->pObj != nullptr) continue;
        // Only the object pointer is filled in. The kind word, with any extra bits from the
        // stream, is already right.
        cell->pObj = instance;
        GC_WriteBarrier(holder, instance);
    }
}
