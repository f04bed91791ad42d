// The instance record of a saved game: written field by field in a fixed
// order, checked whole before an instance is made from it.

#include <cstring>

#include "engine/Files/Buffer/BufferReader.h"
#include "engine/Files/Buffer/BufferWriter.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Buffer/Buffer_Values.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Turns an instance into a flat run of buffer values and back again. The writer lays down a fixed
// block, an optional path block, the layer id and then a counted list of slot and value pairs.
// Loading makes two passes over the same bytes: the skip function walks the record and refuses a
// bad one, then the position is rewound and the reader builds the instance. The writer, the reader
// and the byte counts must agree on order and size, so a field added to one has to be added to all
// of them.
constexpr const char* kSaveStateTag = "Files/Object/Instance_SaveState";

// Bits that describe where the instance stands in the running game's
// bookkeeping (layers, trees, pending lists, sequences); they are made
// afresh when the loaded instance is placed, never taken from the file.
constexpr uint32_t kBookkeepingFlags = INSTANCE_FLAG_ON_LAYER | INSTANCE_FLAG_IN_COLLISION_TREE |
                                       INSTANCE_FLAG_OBJECT_CHANGE | INSTANCE_FLAG_KEEP_ACTIVE |
                                       INSTANCE_FLAG_IN_SEQUENCE | INSTANCE_FLAG_DRAWN_BY_SEQUENCE;

// Values of the record after the id, flags and object, up to the variables:
// sprite; 6 image floats; blend; mask; depth; 13 position and motion
// floats; 4 box floats; persistent; visible; 12 alarms; the path flag.
constexpr uint32_t kFixedBytes = 4 + 6 * 4 + 4 + 4 + 4 + 13 * 4 + 4 * 4 + 4 + 4 + 12 * 4 + 4;
// Thirteen values of four bytes, 52 in all, matching what WritePath puts out; the skip pass jumps
// this far without reading them.
constexpr uint32_t kPathBytes = 13 * 4;
// A variable takes at least its slot and its value's kind word.
constexpr uint32_t kSmallestVariableBytes = 8;

// Compares before subtracting because the values are unsigned: with size 10 and position 12 the
// difference would wrap to a huge number, where this gives 0.
uint32_t BufferBytesLeft(const IBuffer* buffer)
{
    return buffer->m_Size > buffer->m_Position ? buffer->m_Size - buffer->m_Position : 0;
}

void WritePath(BufferWriter& out, const InstancePathState& p)
{
    out.S32(p.i_pathindex);
    out.F32(p.i_pathposition);
    out.F32(p.i_pathpositionprevious);
    out.F32(p.i_pathspeed);
    out.F32(p.i_pathscale);
    out.F32(p.i_pathorientation);
    out.S32(p.i_pathend);
    out.F32(p.i_pathxstart);
    out.F32(p.i_pathystart);
    out.S32(p.i_timelineindex);
    // The timeline's previous position goes before its current one, the reverse of the path pair
    // above; ReadPath keeps the same order.
    out.F32(p.i_timelineprevposition);
    out.F32(p.i_timelineposition);
    out.F32(p.i_timelinespeed);
}

void ReadPath(BufferReader& in, InstancePathState* p)
{
    p->i_pathindex = in.S32();
    p->i_pathposition = in.F32();
    p->i_pathpositionprevious = in.F32();
    p->i_pathspeed = in.F32();
    p->i_pathscale = in.F32();
    p->i_pathorientation = in.F32();
    p->i_pathend = in.S32();
    p->i_pathxstart = in.F32();
    p->i_pathystart = in.F32();
    p->i_timelineindex = in.S32();
    p->i_timelineprevposition = in.F32();
    p->i_timelineposition = in.F32();
    p->i_timelinespeed = in.F32();
}

} // namespace

// On failure the bytes already written stay in the buffer, as the position is not put back here.
bool CInstance_WriteState(const CInstance* instance, IBuffer* buffer)
{
    const CInstance& i = *instance;
    BufferWriter out(buffer);
    out.S32(i.m_ID);
    out.U32(i.m_Instflags);
    out.S32(i.i_objectindex);
    out.S32(i.i_spriteindex);
    for (float v : {i.i_imageindex, i.i_imagespeed, i.i_imagescalex, i.i_imagescaley, i.i_imageangle,
                    i.i_imagealpha}) {
        out.F32(v);
    }
    out.U32(i.i_imageblend);
    out.S32(i.i_maskindex);
    out.F32(i.i_depth);
    for (float v : {i.i_x, i.i_y, i.i_xstart, i.i_ystart, i.i_xprevious, i.i_yprevious, i.i_direction, i.i_speed,
                    i.i_friction, i.i_gravitydir, i.i_gravity, i.i_hspeed, i.i_vspeed}) {
        out.F32(v);
    }
    out.F32(i.i_bbox.left);
    out.F32(i.i_bbox.right);
    out.F32(i.i_bbox.top);
    out.F32(i.i_bbox.bottom);
    // Persistent and visible are also bits of the flags word written earlier; on loading, these
    // separate values decide. They are read back as 32-bit integers, so they count four bytes
    // apiece in kFixedBytes.
    out.Bool((i.m_Instflags & INSTANCE_FLAG_PERSISTENT) != 0);
    out.Bool((i.m_Instflags & INSTANCE_FLAG_VISIBLE) != 0);
    for (int32_t alarm : i.timer) out.S32(alarm);
    out.Bool(i.pPath != nullptr);
    if (i.pPath != nullptr) WritePath(out, *i.pPath);
    out.S32(i.m_LayerID);

    const SlotMap* variables = i.varMap;
    out.S32(variables != nullptr ? variables->Count() : 0);
    if (!out.Ok()) return false;
    if (variables == nullptr) return true;
    // Walks the cells by capacity, since used cells may lie anywhere among the empty ones.
    for (int32_t c = 0; c < variables->Capacity(); ++c) {
        const SlotMap::Cell* cell = variables->CellAt(c);
        if (!SlotMap::IsUsed(*cell)) continue;
        out.S32(cell->key);
        if (!out.Ok()) return false;
        if (cell->value != nullptr) {
            if (!cell->value->WriteBuffer(buffer)) return false;
        } else {
            // A used cell without a value still counts in the number written above, so it is saved
            // as undefined; leaving it out would make the loader read past the last pair.
            RValue undefined{};
            undefined.kind = KIND_UNDEFINED;
            if (!undefined.WriteBuffer(buffer)) return false;
        }
    }
    return true;
}

// On success the position rests just after the record; on failure it stays wherever the check
// stopped, so a caller that needs the start must keep it.
bool CInstance_SkipSaved(IBuffer* buffer)
{
    BufferReader in(buffer);
    in.S32();
    in.U32();
    const int32_t objectIndex = in.S32();
    if (!in.Ok() || !Object_Exists(objectIndex) || BufferBytesLeft(buffer) < kFixedBytes) return false;
    // The fixed block is 168 bytes and ends with the path flag, so this moves 164 and leaves the
    // flag as the next value to read.
    buffer->m_Position += kFixedBytes - 4;
    const int32_t hasPath = in.S32();
    if (!in.Ok()) return false;
    if (hasPath != 0) {
        if (BufferBytesLeft(buffer) < kPathBytes) return false;
        buffer->m_Position += kPathBytes;
    }
    in.S32(); // layer id
    const int32_t count = in.S32();
    // Bounds the count by the bytes that remain before looping: with 20 bytes left, 20 / 8 allows
    // at most 2 variables. The negative test comes first because the cast would turn -1 into a
    // huge count.
    if (!in.Ok() || count < 0 || static_cast<uint32_t>(count) > BufferBytesLeft(buffer) / kSmallestVariableBytes) {
        return false;
    }
    for (int32_t v = 0; v < count; ++v) {
        in.S32();
        if (!in.Ok() || !RValue_SkipBuffer(buffer)) return false;
    }
    return true;
}

CInstance* CInstance_ReadSaved(IBuffer* buffer)
{
    const uint32_t start = buffer->m_Position;
    // Checking the whole record first means a refused one needs no half-built instance undone, and
    // the buffer is back at its start.
    if (!CInstance_SkipSaved(buffer)) {
        buffer->m_Position = start;
        return nullptr;
    }
    buffer->m_Position = start;

    BufferReader in(buffer);
    const int32_t id = in.S32();
    const uint32_t flags = in.U32();
    const int32_t objectIndex = in.S32();
    // The skip pass has already confirmed that this object exists. The zero position is only a
    // placeholder, replaced by the saved one below.
    auto* instance = new CInstance(0.0f, 0.0f, id, objectIndex, false);
    CInstance& i = *instance;
    i.m_Instflags = flags & ~kBookkeepingFlags;
    i.i_spriteindex = in.S32();
    for (float* v : {&i.i_imageindex, &i.i_imagespeed, &i.i_imagescalex, &i.i_imagescaley, &i.i_imageangle,
                     &i.i_imagealpha}) {
        *v = in.F32();
    }
    i.i_imageblend = in.U32();
    i.i_maskindex = in.S32();
    i.i_depth = in.F32();
    for (float* v : {&i.i_x, &i.i_y, &i.i_xstart, &i.i_ystart, &i.i_xprevious, &i.i_yprevious, &i.i_direction,
                     &i.i_speed, &i.i_friction, &i.i_gravitydir, &i.i_gravity, &i.i_hspeed, &i.i_vspeed}) {
        *v = in.F32();
    }
    i.i_bbox.left = in.F32();
    i.i_bbox.right = in.F32();
    i.i_bbox.top = in.F32();
    i.i_bbox.bottom = in.F32();
    const bool persistent = in.S32() != 0;
    const bool visible = in.S32() != 0;
    // The separate value overrides the bit from the flags word: a record whose flags have the bit
    // set but whose value is 0 loads as not persistent.
    i.m_Instflags = persistent ? i.m_Instflags | INSTANCE_FLAG_PERSISTENT : i.m_Instflags & ~INSTANCE_FLAG_PERSISTENT;
    i.m_Instflags = visible ? i.m_Instflags | INSTANCE_FLAG_VISIBLE : i.m_Instflags & ~INSTANCE_FLAG_VISIBLE;
    for (int32_t& alarm : i.timer) alarm = in.S32();
    if (in.S32() != 0) {
        // Allocates only when the constructor left no path state, so an existing one is filled in
        // place.
        if (i.pPath == nullptr) {
            i.pPath = static_cast<InstancePathState*>(MemoryManager_Alloc(sizeof(InstancePathState), kSaveStateTag, __LINE__, true));
        }
        ReadPath(in, i.pPath);
    }
    i.m_LayerID = in.S32();
    // The saved box was loaded above, yet it is marked out of date so that it is not relied on as
    // current.
    i.m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;

    const int32_t count = in.S32();
    for (int32_t v = 0; v < count && in.Ok(); ++v) {
        const int32_t slot = in.S32();
        RValue value{};
        value.kind = KIND_UNDEFINED;
        if (!RValue_ReadBuffer(&value, buffer)) break;
        // The saved form keeps no object: a struct value without one would
        // be followed through a null pointer.
        if ((value.Kind() == KIND_STRUCT || value.Kind() == KIND_ACCESSOR) && value.pObj == nullptr) {
            value.kind = KIND_UNDEFINED;
        }
        i.SetSlotValue(slot, &value, 0);
        value.Free();
    }
    return instance;
}
