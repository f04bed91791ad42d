// The rollback state writer: instance records, values, object graphs and
// animation curves, in the order Rollback_Serialize.h lays out.

#include "engine/multiplayer/Rollback_Serialize.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Call_Functions.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/multiplayer/Rollback_Bytes.h"
#include "engine/multiplayer/Rollback_RecordHead.h"

namespace {

// Bits 10 (on a layer) and 15 (in the collision tree) describe where the
// instance sits in this process, not its game state.
constexpr uint32_t kSavedFlagsMask = 0xFFFF7BFFu;

// One field of a record head being written.
template <typename T>
void PutAt(uint8_t* head, size_t offset, T value)
{
    static_assert(sizeof(T) == 4, "every field of the head is 4 bytes");
    // Copied as bytes because a record can start at any address: the names and 16-bit fields
    // written before it leave the position unaligned.
    std::memcpy(head + offset, &value, sizeof value);
}

// Writes consecutive floats from the offset on. The length is not checked against the array: image
// covers bytes 12 to 47, so a tenth value would land on blend at 48. The order of the list is the
// stored order.
void PutFloatsAt(uint8_t* head, size_t offset, std::initializer_list<float> values)
{
    for (float value : values) {
        PutAt(head, offset, value);
        offset += 4;
    }
}

void TooDeep()
{
    ReportRuntimeError("Rollback state: values are nested deeper than %d levels.", ROLLBACK_MAX_DEPTH);
}

} // namespace

RollbackSerializer::RollbackSerializer(const std::vector<CInstance*>& instances)
{
    // Ids are copied and the pointers are not kept. The index in this list is what a reference to
    // the instance is saved as, so the reading side needs the same order. An empty list means that
    // references keep their ids.
    instanceIds_.reserve(instances.size());
    for (const CInstance* instance : instances) instanceIds_.push_back(instance->m_ID);
}

// Turns an instance id into its index in the constructor's list, or -1. The sorted table is built
// on the first call, so a state without references never pays for it. Ids 105, 101, 103 become
// (101,1), (103,2), (105,0): asking for 103 gives 2, while 104 stops at the entry of 105 and gives
// -1.
int32_t RollbackSerializer::PositionOf(int32_t id)
{
    if (instancePositions_.empty()) {
        instancePositions_.reserve(instanceIds_.size());
        for (size_t i = 0; i < instanceIds_.size(); ++i) {
            instancePositions_.emplace_back(instanceIds_[i], static_cast<int32_t>(i));
        }
        // Stable: an id listed twice answers with its first position.
        std::stable_sort(instancePositions_.begin(), instancePositions_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    const auto it = std::lower_bound(instancePositions_.begin(), instancePositions_.end(), id,
                                     [](const auto& entry, int32_t key) { return entry.first < key; });
    return it != instancePositions_.end() && it->first == id ? it->second : -1;
}

// Finds the name of a slot, filling the cache on the way. The result refers to an entry that a
// later lookup may overwrite or move, so a caller must finish with it first; WriteVariables does
// so before it writes a nested value.
const RollbackSerializer::Name& RollbackSerializer::NameOfSlow(int32_t slot)
{
    // Slot numbers are dense from their base; anything far beyond what a
    // game names is looked up every time rather than sized for.
    constexpr int64_t kCachedSlots = 1 << 20;
    std::vector<Name>* table = nullptr;
    int64_t index = 0;
    // Script slots and built-in slots have separate bases, so each range gets its own table
    // counted from 0: slot VariableSlot_FirstScript + 3 is entry 3 of scriptNames_. A negative
    // slot has no table.
    if (slot >= VariableSlot_FirstScript) {
        table = &scriptNames_;
        index = static_cast<int64_t>(slot) - VariableSlot_FirstScript;
    } else if (slot >= 0) {
        table = &builtInNames_;
        index = slot;
    }
    if (table == nullptr || index >= kCachedSlots) {
        otherName_.text = Code_Variable_GetName(slot);
        // A length of 0 means "not measured". It sends callers to the slower string write and
        // keeps the name out of a remembered number layout.
        otherName_.bytes = 0;
        return otherName_;
    }
    if (static_cast<size_t>(index) >= table->size()) {
        // Grown by halves at least: a state names its slots one by one.
        const size_t grown = std::max<size_t>(static_cast<size_t>(index) + 1, table->size() + table->size() / 2 + 16);
        // An empty table asked for index 5 gets 16 entries; asked for index 16 next, it grows to
        // 40. The cap cannot cut the wanted index off, because larger ones were turned away above.
        table->resize(std::min<size_t>(grown, kCachedSlots));
    }
    Name& name = (*table)[static_cast<size_t>(index)];
    // A null text marks an entry that is not filled yet. A slot that has no name keeps it, and is
    // therefore asked for again each time.
    if (name.text == nullptr) {
        name.text = Code_Variable_GetName(slot);
        // The length counts the closing zero, so "hp" has 3 bytes and no name that exists has 0.
        name.bytes = name.text != nullptr ? static_cast<uint32_t>(std::strlen(name.text) + 1) : 0;
        name.slot = slot;
        if (name.bytes != 0 && name.bytes <= kShortName) std::memcpy(name.padded, name.text, name.bytes);
    }
    if (name.text == nullptr) return name;
    // Slots that lie a multiple of kRecentNames apart share an entry, and the later one replaces
    // the earlier. The slot number stored in the entry tells which of them it holds.
    Name& recent = recentNames_[static_cast<uint32_t>(slot) % kRecentNames];
    recent = name;
    return recent;
}

bool RollbackSerializer::WriteInstance(IBuffer* buffer, CInstance* instance)
{
    // The table of written objects belongs to the serializer and is not cleared between calls. A
    // struct shared by two instances is written in full with the first and as a reference with the
    // second, so the order of the records matters.
    RollbackByteWriter out(buffer);
    return WriteInstance(out, instance);
}

bool RollbackSerializer::WriteValue(IBuffer* buffer, ZQObjectBase* root, const RValue& value)
{
    RollbackByteWriter out(buffer);
    return WriteValue(out, root, value, 0);
}

bool RollbackSerializer::WriteInstance(RollbackByteWriter& out, CInstance* instance)
{
    // The box is part of the head, so a stale one is computed first. The flags are read
    // afterwards, so that they show the state the computation leaves.
    if ((instance->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY) != 0) instance->ComputeBoundingBox();
    const uint32_t flags = instance->m_Instflags;
    const InstancePathState* path = instance->pPath;
    // The head goes field by field straight into its place: gathered on
    // the stack first, it would be copied out in wider pieces than it was
    // stored in, which the processor cannot forward and waits for.
    uint8_t* head = out.Room(sizeof(RollbackRecordHead));
    // A failed writer writes nothing more, but the record is still walked.
    uint8_t unwritten[sizeof(RollbackRecordHead)];
    if (head == nullptr) head = unwritten;
    // Flags of 0x8401 are saved as 0x0001: bits 10 and 15 are cleared and the rest is kept.
    PutAt(head, offsetof(RollbackRecordHead, flags), flags & kSavedFlagsMask);
    PutAt(head, offsetof(RollbackRecordHead, objectIndex), instance->i_objectindex);
    PutAt(head, offsetof(RollbackRecordHead, sprite), instance->i_spriteindex);
    PutFloatsAt(head, offsetof(RollbackRecordHead, image),
                {instance->i_sequencePos, instance->i_lastSequencePos, instance->i_sequenceDir, instance->i_imageindex,
                 instance->i_imagespeed, instance->i_imagescalex, instance->i_imagescaley, instance->i_imageangle,
                 instance->i_imagealpha});
    PutAt(head, offsetof(RollbackRecordHead, blend), instance->i_imageblend);
    PutAt(head, offsetof(RollbackRecordHead, mask), instance->i_maskindex);
    PutAt(head, offsetof(RollbackRecordHead, depth), instance->i_depth);
    // The box goes out as left, right, top, bottom, matching the order given for
    // RollbackRecordHead::motion. Swapping entries here would still compile and fit.
    PutFloatsAt(head, offsetof(RollbackRecordHead, motion),
                {instance->i_x, instance->i_y, instance->i_xstart, instance->i_ystart, instance->i_xprevious,
                 instance->i_yprevious, instance->i_direction, instance->i_speed, instance->i_friction,
                 instance->i_gravitydir, instance->i_gravity, instance->i_hspeed, instance->i_vspeed,
                 instance->i_bbox.left, instance->i_bbox.right, instance->i_bbox.top, instance->i_bbox.bottom});
    // Taken from the flags as a separate 0 or 1, although the saved flags hold the same bit.
    PutAt(head, offsetof(RollbackRecordHead, persistent), (flags & INSTANCE_FLAG_PERSISTENT) != 0 ? 1 : 0);
    // The alarms are copied as one block, so both arrays must have the same size.
    static_assert(sizeof instance->timer == sizeof RollbackRecordHead::alarms);
    std::memcpy(head + offsetof(RollbackRecordHead, alarms), instance->timer, sizeof instance->timer);
    PutAt(head, offsetof(RollbackRecordHead, hasPath), path != nullptr ? 1 : 0);
    // A path adds 13 fields of 4 bytes, 52 in all, and the flag just written is what tells a
    // reader whether they are there. The timeline fields live in the same structure and are saved
    // only along with it.
    if (path != nullptr) {
        out.S32(path->i_pathindex);
        for (float f : {path->i_pathposition, path->i_pathpositionprevious, path->i_pathspeed, path->i_pathscale,
                        path->i_pathorientation}) {
            out.F32(f);
        }
        out.S32(path->i_pathend);
        out.F32(path->i_pathxstart);
        out.F32(path->i_pathystart);
        out.S32(path->i_timelineindex);
        out.F32(path->i_timelineprevposition);
        out.F32(path->i_timelineposition);
        out.F32(path->i_timelinespeed);
    }
    out.S16(static_cast<int16_t>(instance->m_nMouseOver));
    out.F32(instance->i_lastImageNumber);
    // The number of variables is known only after the unset ones are dropped, so a 0 holds its
    // place and is patched later. A position is kept rather than a pointer, since writing may grow
    // and move the buffer.
    const uint32_t countAt = out.Position();
    out.S32(0);
    // The instance is passed as the root, so a variable that refers back to it becomes a short
    // mark instead of a second record. Without a variable map the count stays 0.
    if (instance->varMap != nullptr) {
        int32_t count = 0;
        if (WriteVariables(out, instance, instance->varMap, &count, 0)) out.PatchS32(countAt, count);
    }
    return true;
}

// Writes the set variables of a map as name and value pairs in slot order and gives back how many
// there were. The sorting makes the bytes independent of where the map happens to keep its cells,
// so equal contents give equal output. It returns false when a value is nested too deep.
bool RollbackSerializer::WriteVariables(RollbackByteWriter& out, ZQObjectBase* root, SlotMap* map, int32_t* count,
                                        int32_t depth)
{
    // Below this depth a plain number is written without the nesting check.
    const bool numbersInPlace = depth + 1 <= ROLLBACK_MAX_DEPTH;
    // Tried first, since a map that matches the remembered layout needs neither sorting nor name
    // lookups.
    if (numbersInPlace && WriteAsLastNumbers(out, map, count)) return true;
    if (static_cast<size_t>(depth) >= variableScratch_.size()) variableScratch_.resize(static_cast<size_t>(depth) + 1);
    auto& pairs = variableScratch_[static_cast<size_t>(depth)];
    pairs.clear();
    pairs.reserve(static_cast<size_t>(map->Count()));
    bool allNumbers = true;
    for (int32_t i = 0; i < map->Capacity(); ++i) {
        const SlotMap::Cell* cell = map->CellAt(i);
        // The walk goes over the capacity, so free cells turn up and are passed over. Unset values
        // are dropped as well, which is why the count can be lower than map->Count().
        if (cell->hash <= 0 || cell->value == nullptr || cell->value->Kind() == KIND_UNSET) continue;
        pairs.emplace_back(cell->key, i);
        // The raw kind word is compared, not Kind(). A number whose word differs goes through
        // WriteValue, which saves that word as it is.
        allNumbers = allNumbers && cell->value->kind == KIND_NUMBER;
    }
    *count = static_cast<int32_t>(pairs.size());
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A map of plain numbers only becomes the layout the next maps are
    // checked against, and is the first written from it.
    if (numbersInPlace && allNumbers && !pairs.empty() && static_cast<int32_t>(pairs.size()) == map->Count()) {
        RememberNumbers(map, pairs);
        // This can still fail when the buffer has no room left; the loop below then writes the
        // same variables one by one.
        if (WriteAsLastNumbers(out, map, count)) return true;
    }
    // Nested writes use deeper lists only, so this one stays as it is.
    for (const auto& [slot, cellIndex] : pairs) {
        const RValue* value = map->CellAt(cellIndex)->value;
        const Name& name = NameOf(slot);
        // A plain number, most of a state, is written in one piece: its
        // name, kind word and value.
        if (value->kind == KIND_NUMBER && depth + 1 <= ROLLBACK_MAX_DEPTH && name.bytes != 0) {
            const uint32_t kind = KIND_NUMBER;
            // A short name goes as its padded block; the bytes past it are
            // written over by the kind and value, or left beyond the end.
            uint8_t* at = name.bytes <= kShortName ? out.Claim(name.bytes + 12, kShortName) : nullptr;
            // The second attempt asks for the exact length. It serves long names, and short ones
            // near the end of the buffer where the whole padded block no longer fits.
            if (at != nullptr) {
                std::memcpy(at, name.padded, kShortName);
            } else if ((at = out.Claim(name.bytes + 12)) != nullptr) {
                std::memcpy(at, name.text, name.bytes);
            }
            if (at != nullptr) {
                // For "hp" the name takes bytes 0 to 2, the kind bytes 3 to 6 and the value bytes
                // 7 to 14, 15 in all. The name must be copied first, since the padded block runs
                // over the places of the other two.
                std::memcpy(at + name.bytes, &kind, 4);
                std::memcpy(at + name.bytes + 4, &value->val, 8);
                continue;
            }
        }
        if (name.bytes != 0) {
            out.String(name.text, name.bytes);
        } else {
            out.String(name.text);
        }
        // A number whose bytes did not fit at once grows the buffer here.
        if (value->kind == KIND_NUMBER && depth + 1 <= ROLLBACK_MAX_DEPTH) {
            out.U32(KIND_NUMBER);
            out.F64(value->val);
            continue;
        }
        if (!WriteValue(out, root, *value, depth + 1)) return false;
    }
    return true;
}

// Builds a ready-made block for a map of numbers, with a gap of 8 bytes for each value. With "hp"
// and "x" the first gap starts at 7 and the second at 21, and the block is 29 bytes long. The
// bytes must equal what the loop in WriteVariables writes, or the output would depend on which way
// was taken.
void RollbackSerializer::RememberNumbers(SlotMap* map, const std::vector<std::pair<int32_t, int32_t>>& sorted)
{
    NumberLayout& layout = lastNumbers_;
    // Cleared first and set last, so that a layout given up halfway does not match a map that has
    // cells.
    layout.capacity = 0;
    layout.cells.clear();
    layout.bytes.clear();
    layout.cells.reserve(sorted.size());
    // Most names fit a short block.
    layout.bytes.reserve(sorted.size() * (kShortName + 12));
    for (const auto& [slot, cellIndex] : sorted) {
        const Name& name = NameOf(slot);
        // A missing name is written as the engine's missing-string text.
        if (name.bytes == 0) return;
        layout.bytes.insert(layout.bytes.end(), name.text, name.text + name.bytes);
        const uint32_t kind = KIND_NUMBER;
        const auto* kindBytes = reinterpret_cast<const uint8_t*>(&kind);
        layout.bytes.insert(layout.bytes.end(), kindBytes, kindBytes + 4);
        // The size at this point, after the name and kind, is the offset of the gap that the next
        // line opens.
        layout.cells.push_back({cellIndex, slot, static_cast<uint32_t>(layout.bytes.size())});
        layout.bytes.resize(layout.bytes.size() + 8);
    }
    layout.capacity = map->Capacity();
}

// Writes a map through the remembered block if its members are the same numbers in the same cells.
// On false the output stands where it did before the call, so the caller can start over in the
// ordinary way.
bool RollbackSerializer::WriteAsLastNumbers(RollbackByteWriter& out, SlotMap* map, int32_t* count)
{
    const NumberLayout& layout = lastNumbers_;
    // Equal capacity keeps the remembered cell numbers within the map. Equal counts rule out
    // additional members, which the loop below would not notice because it looks only at the
    // remembered cells.
    if (layout.capacity != map->Capacity() || static_cast<size_t>(map->Count()) != layout.cells.size()) return false;
    const auto bytes = static_cast<uint32_t>(layout.bytes.size());
    uint8_t* at = out.Claim(bytes);
    // Out of room: the ordinary fields grow the buffer.
    if (at == nullptr) return false;
    std::memcpy(at, layout.bytes.data(), bytes);
    // The remembered cells all in use, with the same slots and plain
    // numbers, and no others: the map has exactly those members.
    for (const NumberCell& c : layout.cells) {
        const SlotMap::Cell* cell = map->CellAt(c.cell);
        if (cell->hash <= 0 || cell->key != c.slot || cell->value == nullptr || cell->value->kind != KIND_NUMBER) {
            // The block was copied before the check, so a mismatch at any cell gives back the full
            // length, including values already filled in.
            out.Unclaim(bytes);
            return false;
        }
        std::memcpy(at + c.at, &cell->value->val, 8);
    }
    *count = static_cast<int32_t>(layout.cells.size());
    return true;
}

bool RollbackSerializer::WriteValue(RollbackByteWriter& out, ZQObjectBase* root, const RValue& value, int32_t depth)
{
    // A value at exactly the maximum depth is still written. The limit bounds the recursion for
    // long chains of nested values; cycles end earlier, in WriteReference.
    if (depth > ROLLBACK_MAX_DEPTH) {
        TooDeep();
        return false;
    }
    const uint32_t k = value.Kind();
    // Handled before the common kind word goes out, because a reference may have to be written
    // with another kind.
    if (k == KIND_REF) {
        const auto low = static_cast<int32_t>(static_cast<uint32_t>(value.v64));
        // With saved ids 105, 101, 103 a reference to 103 is written as 2. Without a list, as for
        // player preferences, the id itself is written.
        if (instanceIds_.empty()) {
            out.U32(value.kind);
            out.S32(low);
        } else if (const int32_t position = PositionOf(low); position >= 0) {
            out.U32(value.kind);
            out.S32(position);
        } else {
            // Not among the saved instances: it reads back as undefined.
            out.S32(KIND_UNDEFINED);
        }
        return true;
    }
    // The full kind word is saved, while the masked kind k chooses the body.
    out.U32(value.kind);
    switch (k) {
    case KIND_NUMBER:
    // A boolean keeps its value in the same double as a number, so both take 12 bytes with the
    // kind.
    case KIND_BOOL:
        out.F64(value.val);
        return true;
    case KIND_INT32:
        out.S32(value.v32);
        return true;
    case KIND_PTR:
    case KIND_INT64:
        out.U64(static_cast<uint64_t>(value.v64));
        return true;
    case KIND_UNDEFINED:
    case KIND_NULL:
        return true;
    case KIND_STRING:
        out.String(RValueString::Text(value.pStr));
        return true;
    case KIND_ARRAY: {
        RValueArray* array = value.pArray;
        if (array == nullptr) {
            out.U8(RollbackRef_NoArrayBody);
            out.S32(0);
            return true;
        }
        // The holder stands for the array's identity. It is registered before the elements are
        // written, so an array that contains itself ends in a reference instead of endless
        // recursion.
        if (WriteReference(out, root, array->holder)) return true;
        out.S32(array->length);
        for (int32_t i = 0; i < array->length; ++i) {
            if (!WriteValue(out, root, array->elements[i], depth + 1)) return false;
        }
        return true;
    }
    case KIND_STRUCT:
        return WriteObject(out, root, value, depth);
    default:
        ReportRuntimeError("Can't serialize RValue with kind=%d (%s).", static_cast<int32_t>(value.kind),
                           RValueKind_GetName(value.kind));
        return true;
    }
}

bool RollbackSerializer::WriteObject(RollbackByteWriter& out, ZQObjectBase* root, const RValue& value, int32_t depth)
{
    ZQObjectBase* object = value.pObj;
    if (object == nullptr) {
        // The flag reads "is null": 1 ends the value here, 0 announces an object.
        out.S32(1);
        return true;
    }
    out.S32(0);
    out.S32(object->m_Kind);
    // An instance is named, not walked: its id, or -1 for the root, and its object index. It
    // returns before WriteReference and so takes no reference id.
    if (object->m_Kind == ZQOBJECT_KIND_INSTANCE) {
        const auto* instance = static_cast<const CInstance*>(object);
        out.S32(object == root ? -1 : instance->m_ID);
        out.S32(instance->i_objectindex);
        return true;
    }
    // Comes before any body, so members that lead back to this object find it already registered.
    if (WriteReference(out, root, object)) return true;
    switch (object->m_Kind) {
    case ZQOBJECT_KIND_METHOD: {
        const auto* method = static_cast<const CScriptRef*>(object);
        out.S32(Method_GetFunctionIndex(&value));
        // The flag tells a reader whether a bound value follows; an unset one takes no further
        // bytes.
        const bool bound = method->m_BoundSelf.Kind() != KIND_UNSET;
        out.S32(bound ? 1 : 0);
        if (bound && !WriteValue(out, root, method->m_BoundSelf, depth + 1)) return false;
        break;
    }
    case SequenceKind_Curve: {
        const auto* curve = static_cast<const CAnimCurve*>(object);
        out.String(curve->name != nullptr ? curve->name : "");
        out.S32(curve->channelCount);
        out.S32(curve->fromData ? 1 : 0);
        for (int32_t i = 0; i < curve->channelCount; ++i) {
            if (!WriteCurveChannel(out, curve->channels[i])) break;
        }
        break;
    }
    case SequenceKind_CurveChannel:
        WriteCurveChannel(out, static_cast<const CAnimCurveChannel*>(object));
        break;
    case SequenceKind_CurvePoint:
        WriteCurvePoint(out, static_cast<const CCurvePoint*>(object));
        break;
    // Other kinds have no part of their own and consist of their members alone.
    default:
        break;
    }
    const uint32_t countAt = out.Position();
    out.S32(0);
    if (object->varMap != nullptr) {
        int32_t count = 0;
        // A struct uses two levels: one for its variable list and one for the values in it. A
        // struct in an instance variable is at depth 1 and its members are at depth 3, whereas
        // array elements go down by one.
        if (!WriteVariables(out, root, object->varMap, &count, depth + 1)) return false;
        out.PatchS32(countAt, count);
    }
    return true;
}

// Writes how an object is referred to. True means the mark is enough; false means the object is
// new and the caller must write its body right after. Objects are known by address, so they have
// to stay alive and in place while the serializer is in use.
bool RollbackSerializer::WriteReference(RollbackByteWriter& out, ZQObjectBase* root, ZQObjectBase* object)
{
    if (object == root) {
        out.U8(RollbackRef_Root);
        return true;
    }
    if (auto it = refIds_.find(object); it != refIds_.end()) {
        out.U8(RollbackRef_Existing);
        out.S32(it->second);
        return true;
    }
    out.U8(RollbackRef_New);
    out.S32(nextRefId_);
    // Ids are handed out in the order in which objects first appear, and each is also written next
    // to its mark.
    refIds_.emplace(object, nextRefId_);
    ++nextRefId_;
    return false;
}

bool RollbackSerializer::WriteCurveChannel(RollbackByteWriter& out, const CAnimCurveChannel* channel)
{
    if (channel == nullptr) {
        // A slot without a channel still takes a block, so the count holds.
        out.String("");
        for (int i = 0; i < 3; ++i) out.S32(0);
        return true;
    }
    out.String(channel->name != nullptr ? channel->name : "");
    out.S32(channel->type);
    out.S32(channel->iterations);
    // The count goes before the points, and a missing point still fills its place below, so the
    // two agree.
    out.S32(channel->pointCount);
    for (int32_t i = 0; i < channel->pointCount; ++i) {
        if (!WriteCurvePoint(out, channel->points[i])) return false;
    }
    return true;
}

bool RollbackSerializer::WriteCurvePoint(RollbackByteWriter& out, const CCurvePoint* point)
{
    if (point == nullptr) {
        // Six zeros take the same 24 bytes as a real point, so a reader needs no mark for a
        // missing one.
        for (int i = 0; i < 6; ++i) out.F32(0.0f);
        return true;
    }
    for (float f : {point->posx, point->value, point->inX, point->inY, point->outX, point->outY}) out.F32(f);
    return true;
}
